/*
 * Assembles the whole tunnel mode: camera, game manager, materials, ball list, effects and the
 * four screens. The manager is created early because button callbacks and event handlers capture
 * it, and it receives the finished panels near the end, once they exist. From then on control
 * flows through those callbacks: buttons and the back key call the manager or the ball list, and
 * the manager's events trigger sounds, sparks and the channel's decoration. The callbacks hold
 * plain pointers, so the objects they name must live as long as the callbacks can fire.
 */
#include "tunnel/tunnel_scene.h"

#include <string>

#include "app/ads_controller.h"
#include "app/art/art.h"
#include "app/mode_chrome.h"
#include "app/text_size_group.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tunnel/drop.h"
#include "tunnel/game_manager.h"
#include "tunnel/game_ui.h"
#include "tunnel/list_layout.h"
#include "tunnel/over_ui.h"
#include "tunnel/player.h"
#include "tunnel/player_select_list_item.h"
#include "tunnel/player_select_ui.h"
#include "tunnel/tunnel_art.h"
#include "tunnel/tunnel_effects.h"
#include "tunnel/tunnel_sounds.h"
#include "tunnel/tunnel_texts.h"
#include "tunnel/tunnel_tuning.h"

namespace Corvane {

namespace {

using pf::Color;
using pf::ui::Place;

// Gold marks the best score and cyan the average, both on the lines during a run and on the card
// after it, so the two screens read alike.
const Color kGold = Color::rgb(0xffd35c);
const Color kCyan = Color::rgb(0x5ff3ff);

// Makes an empty one-line text for a value that its owner fills in later. Best fit lets a long
// number shrink, down to size 14, instead of breaking into a second line.
pf::Text* plainText(pf::GameObject* parent, const std::string& name, float size, const Place& place,
                    Color color = Color::white(), bool bold = true) {
    auto* t = pf::ui::makeText(parent, name, "", size, place, color, pf::HAlign::Center, bold);
    t->style.bestFit = true;
    t->style.minSize = 14;
    t->style.wrap = false;
    t->style.outlineColor = Color(0, 0, 0, 0.55f);
    t->style.outlineWidth = 2;
    // Texts do not take part in hit tests, so a tap on a number reaches whatever lies beneath it.
    t->raycastTarget = false;
    return t;
}

// A drop crystal and an amount beside it, centred as one group.
pf::Text* dropAmount(pf::GameObject* parent, const std::string& name, const Place& place, float size) {
    // Everything is measured in the text size. At size 48 the icon is 52.8 wide from the group's
    // left edge and the text area starts at 57.6, which leaves a small gap between them.
    auto* group = pf::ui::makeObject(parent, name + "Group", place);
    auto* icon =
        pf::ui::makeImage(group, name + "Icon", Place::at({0, 0.5f}, {size * 0.55f, 0}, {size * 1.1f, size * 1.1f}),
                          art::dropIcon(), Color::white(), true);
    icon->raycastTarget = false;
    auto* t = plainText(group, name, size, Place::fill(size * 1.2f, 0, 0, 0), Color::rgb(0xb8fff6));
    // Left alignment overrides the centring from plainText, so the amount stays beside its crystal
    // however many digits it has.
    t->style.hAlign = pf::HAlign::Left;
    return t;
}

pf::Prefab ballTemplate(int index) {
    // The index must lie within kBalls. The entry is copied into the closure below, which
    // therefore needs neither the index nor this reference when a ball is made later.
    const auto& b = tuning::kBalls[index];
    return {"Player", [b](pf::GameObject& root) {
                root.tag = "Player";
                auto* r = root.addComponent<pf::SpriteRenderer>();
                r->sprite = art::ballSprite(b.style);
                r->color = Color::rgb(b.tint);
                // Drawing order across the scene, from back to front: rim 1, corner lights 2,
                // drops 5, ball 10, shock ring 19, sparks 20. A new piece has to find its place
                // among these.
                r->sortingOrder = 10;
                // The collision size is set on its own and does not follow from the sprite, so a
                // change of picture leaves it as it was.
                root.addComponent<Player>()->collisionSize = tuning::kBallSize;
            }};
}

pf::Prefab dropTemplate() {
    return {"Drop", [](pf::GameObject& root) {
                auto* r = root.addComponent<pf::SpriteRenderer>();
                r->sprite = art::dropSprite();
                r->sortingOrder = 5;
                root.addComponent<Drop>()->collisionSize = tuning::kDropSize;
                // The shine changes only the renderer's visual scale and rotation, so the pulsing
                // does not alter the collision size set above.
                root.addComponent<DropShine>();
            }};
}

// A full-screen panel object (no picture of its own) under the canvas.
pf::GameObject* screenPanel(pf::GameObject* canvas, const std::string& name, bool active) {
    auto* o = pf::ui::makeObject(canvas, name, Place::fill());
    o->setActive(active);
    return o;
}

// Fills the first screen: a title band at the top and, at the bottom, a large play button above
// two smaller ones. The callbacks copy both the manager pointer and the click function, so the
// reference passed in need not outlive this call.
void buildStartPanel(pf::GameObject* panel, GameManager* gm, const std::function<void()>& click) {
    Place across;  // the whole width of any screen, under the title
    across.anchorMin = {0, 0};
    across.anchorMax = {1, 0};
    across.position = {0, 230};
    // With anchors at both sides, a width of 0 means no more and no less than the parent's width.
    // The height of 250 around 230 covers 105 to 355, which takes in both the title at 200 and the
    // hint at 300.
    across.size = {0, 250};
    auto* band = pf::ui::makePanel(panel, "TitleBand", across, Color(0.02f, 0.03f, 0.09f, 0.55f));
    // The band is decoration and lets taps through.
    band->getComponent<pf::UIImage>()->raycastTarget = false;
    auto* title = app::makeModeLabel(panel, "Title", text::kTitle, Place::at({0.5f, 0}, {0, 200}, {640, 130}), 110,
                                     Color::white(), true);
    title->style.outlineColor = kCyan.withAlpha(0.8f);
    title->style.outlineWidth = 4;
    app::makeModeLabel(panel, "Hint", text::kHint, Place::at({0.5f, 0}, {0, 300}, {600, 60}), 40, kGold);
    app::makeModeButton(
        panel, "Play", text::kPlay,
        [gm, click] {
            click();
            gm->Play();
        },
        Place::at({0.5f, 1}, {0, -330}, {440, 130}), Color::rgb(0x49d16a), Color::rgb(0x1f9a45), "play", 56);
    auto* balls = app::makeModeButton(
        panel, "ChangeGameState", text::kBalls,
        [gm, click] {
            click();
            // The ball list opens by a change of state, not through ShowPlayerSelectScreen; in
            // this scene that method sits behind the menu buttons and the last step of the back
            // key.
            gm->ChangeGameState(GameState::PlayerSelect);
        },
        Place::at({0.5f, 1}, {-125, -180}, {230, 100}), Color::rgb(0xb28cff), Color::rgb(0x6b46c8), "star");
    auto* menu = app::makeModeButton(
        panel, "ShowPlayerSelectScreen", text::kMenu, [gm] { gm->ShowPlayerSelectScreen(); },
        Place::at({0.5f, 1}, {125, -180}, {230, 100}), Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
    app::shareTextSize({balls, menu});
}

// Fills the screen shown during a run. GameUI receives the camera, the canvas and the texts; the
// two score lines get no height here beyond the middle of the screen.
void buildGamePanel(pf::GameObject* panel, pf::Camera* cam, pf::Canvas* canvas) {
    auto* ui = panel->addComponent<GameUI>();
    ui->gameCamera = cam;
    ui->parentCanvas = canvas;
    ui->currentScoreText = plainText(panel, "currentScoreText", 120, Place::at({0.5f, 0}, {0, 130}, {500, 150}));
    // Builds one score line across the full width with its label at one end. The best score is
    // labelled on the right and the average on the left, so the labels do not cover each other
    // when the lines come close.
    auto marker = [&](const std::string& name, Color c, bool labelRight) {
        Place p;
        p.anchorMin = {0, 0.5f};
        p.anchorMax = {1, 0.5f};
        p.size = {0, 5};
        auto* line = pf::ui::makePanel(panel, name, p, c.withAlpha(0.85f));
        line->getComponent<pf::UIImage>()->raycastTarget = false;
        auto* t =
            plainText(line, name + "Text", 30,
                      Place::at({labelRight ? 1.f : 0.f, 0.5f}, {labelRight ? -150.f : 150.f, -24}, {280, 40}), c);
        t->style.hAlign = labelRight ? pf::HAlign::Right : pf::HAlign::Left;
        // The order of the pair matters to the bindings below: the line's transform first, then
        // its text.
        return std::pair{line->getComponent<pf::RectTransform>(), t};
    };
    auto [high, highText] = marker("highScoreMarker", kGold, true);
    auto [avg, avgText] = marker("averageScoreMarker", kCyan, false);
    ui->highScoreMarker = high;
    ui->highScoreMarkerText = highText;
    ui->averageScoreMarker = avg;
    ui->averageScoreMarkerText = avgText;
}

// Builds the result screen in two layers, a shade over the whole screen and a card with the scores
// and buttons. OverUI sits on the panel and holds the texts that lie on the card.
void buildOverPanel(pf::GameObject* panel, GameManager* gm, const std::function<void()>& click) {
    auto* shade = pf::ui::makePanel(panel, "Shade", Place::fill(), Color(0.01f, 0.02f, 0.06f, 0.25f));
    shade->getComponent<pf::UIImage>()->raycastTarget = true;  // taps behind the card do nothing
    auto* card = app::makeModePanel(panel, "Card", Place::centre({0, -60}, {600, 760}));
    // The reveal goes on the card and not on the panel, because it scales its own object: the
    // shade appears at once while the card waits and then pops in with its texts and buttons.
    card->addComponent<PanelReveal>();
    auto* ui = panel->addComponent<OverUI>();
    app::makeModeLabel(card, "Crashed", text::kCrashed, Place::at({0.5f, 0}, {0, 90}, {520, 90}), 64,
                       Color::rgb(0xff7a6b), true);
    ui->scoreText = plainText(card, "scoreText", 150, Place::at({0.5f, 0}, {0, 240}, {520, 170}));
    ui->highScoreText = plainText(card, "highScoreText", 42, Place::at({0.5f, 0}, {0, 375}, {540, 60}), kGold);
    ui->averageScoreText = plainText(card, "averageScoreText", 42, Place::at({0.5f, 0}, {0, 445}, {540, 60}), kCyan);
    ui->coinsAmountText = dropAmount(card, "coinsAmountText", Place::at({0.5f, 0}, {0, 530}, {200, 60}), 48);
    auto* again = app::makeModeButton(
        card, "Reset", text::kAgain,
        [gm, click] {
            click();
            gm->Reset();
        },
        Place::at({0.5f, 1}, {-142, -90}, {270, 110}), Color::rgb(0x49d16a), Color::rgb(0x1f9a45), "play");
    auto* menu = app::makeModeButton(
        card, "ShowPlayerSelectScreen", text::kMenu, [gm] { gm->ShowPlayerSelectScreen(); },
        Place::at({0.5f, 1}, {142, -90}, {270, 110}), Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
    app::shareTextSize({again, menu});
}

// Describes one row of the ball list. The function inside runs for each row made from the
// template, so the item captured by a row's buttons is that row's own, and the click function
// travels along as a copy.
pf::Prefab listItemTemplate(const std::function<void()>& click) {
    return {"Item", [click](pf::GameObject& root) {
                root.addComponent<pf::RectTransform>()->setAnchored({0.5f, 0}, {0, 0}, {640, 136});
                auto* item = root.addComponent<PlayerSelectListItem>();
                // The background picture is pale, so the item's two colours can tint it for a
                // normal or a selected row.
                item->normalColor = Color::rgb(0x2a3358);
                item->selectedColor = Color::rgb(0x2f9e6a);
                auto* bg = pf::ui::makeImage(&root, "backgroundImage", Place::fill(),
                                             ::art::roundedPanel(Color::rgb(0xe8ecf5), Color::white()));
                bg->sliced = true;
                // Neither the background nor the icon takes taps; only the button at the right end
                // of the row does.
                bg->raycastTarget = false;
                item->backgroundImage = bg;
                auto* icon = pf::ui::makeImage(&root, "iconImage", Place::at({0, 0.5f}, {80, 0}, {116, 116}),
                                               art::ballSprite(0), Color::white(), true);
                icon->raycastTarget = false;
                item->iconImage = icon;
                item->coinAmountText =
                    dropAmount(&root, "coinAmountText", Place::at({0.5f, 0.5f}, {-40, 0}, {170, 60}), 46);
                // This button and the next one share the same place and size, so a row has to show
                // one and hide the other.
                auto* unlock = app::makeModeButton(
                    &root, "UnlockClicked", text::kUnlock,
                    [item, click] {
                        click();
                        item->UnlockClicked();
                    },
                    Place::at({1, 0.5f}, {-125, 0}, {220, 96}), Color::rgb(0xffb43d), Color::rgb(0xdd6b12));
                auto* select = app::makeModeButton(
                    &root, "SelectClicked", text::kSelect,
                    [item, click] {
                        click();
                        item->SelectClicked();
                    },
                    Place::at({1, 0.5f}, {-125, 0}, {220, 96}), Color::rgb(0x4f8dff), Color::rgb(0x2a55d0));
                // The item keeps the buttons' objects, not the button components, so that each can
                // be switched off together with its picture and label.
                item->unlockButton = &unlock->gameObject();
                item->selectButton = &select->gameObject();
            }};
}

// Builds the ball list's screen. The shade is far denser than the one behind the result card,
// since here nothing behind it needs to stay visible, and it catches the taps that miss a button.
void buildSelectPanel(pf::GameObject* panel, const std::function<void()>& click) {
    auto* shade = pf::ui::makePanel(panel, "Shade", Place::fill(), Color(0.02f, 0.03f, 0.09f, 0.82f));
    shade->getComponent<pf::UIImage>()->raycastTarget = true;
    auto* ui = panel->addComponent<PlayerSelectUI>();
    // Centred as a block in the screen above the banner's strip, so taller screens keep it
    // together in the middle and its Back button stays clear of the banner.
    const float mid = -app::kBannerStrip / 2;
    app::makeModeLabel(panel, "Title", text::kChooseBall, Place::centre({0, mid - 540}, {640, 80}), 56, Color::white(),
                       true);
    ui->coinsAmountText = dropAmount(panel, "coinsAmountText", Place::centre({0, mid - 462}, {200, 60}), 48);
    // The list covers 430 above and below the middle. The amount's lower edge at 432 above and the
    // Back button's upper edge at 455 below just clear it, so a taller list needs those moved as
    // well.
    auto* list = pf::ui::makeObject(panel, "listContent", Place::centre({0, mid}, {660, 860}));
    auto* layout = list->addComponent<ListLayout>();
    layout->spacing = 143;
    ui->listContent = list;
    // The template carries everything a row needs, so the list can create rows without knowing how
    // they are built.
    ui->itemTemplate = listItemTemplate(click);
    app::makeModeButton(
        panel, "BackClicked", text::kBack,
        [ui, click] {
            click();
            ui->BackClicked();
        },
        Place::centre({0, mid + 510}, {320, 110}), Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
}

}  // namespace

// Runs once to fill an empty scene. The order follows the dependencies: the camera before the
// manager and game screen that refer to it, the manager before the buttons that call it, and the
// panels before the manager is told about them.
void buildTunnelScene(pf::Scene& scene) {
    // Camera: centred on y = 0 (the ball's height); only its x follows the ball.
    pf::GameObject* camObj = scene.createObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->localPosition = {0, 0, -10};
    auto* cam = camObj->addComponent<pf::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = tuning::kOrthographicSize;
    cam->backgroundColor = Color::rgb(0x050818);
    // The camera and its fit get the same constant. The fit writes the camera's size again on
    // every update, so a change made only on the camera would not last.
    camObj->addComponent<TunnelCameraFit>()->composedSize = tuning::kOrthographicSize;

    app::addAdsController(scene);

    pf::GameObject* gmObj = scene.createObject("GameManager");
    auto* sfx = gmObj->addComponent<pf::AudioSource>();
    auto* gm = gmObj->addComponent<GameManager>();
    auto* decor = gmObj->addComponent<ChannelDecor>();
    // ChannelDecor::rebuild does nothing without a manager, so this is set before the mesh
    // callback can fire.
    decor->manager = gm;
    // Clicks play from the source on the manager's object, which stays apart from the panels that
    // the buttons show and hide.
    auto click = [sfx] { sfx->playOneShot(pf::sounds::click()); };

    gm->gameCamera = cam;
    gm->speed = tuning::kSpeed;
    gm->scoreMultiplier = tuning::kScoreMultiplier;
    gm->dropChance = tuning::kDropChance;
    gm->dropCollectAmount = tuning::kDropCollectAmount;
    gm->dropEdgePadding = tuning::kDropEdgePadding;
    gm->dropTemplate = dropTemplate();
    gm->bkgMaterial = std::make_shared<pf::Material>();
    gm->bkgMaterial->mainTexture = art::spaceTexture();
    gm->bkgMaterial->mainTextureOffset = {0.13f, 0.41f};
    gm->bkgMoveSpeed = tuning::kBkgMoveSpeed;
    gm->bkgRepeatSize = tuning::kBkgRepeatSize;
    // The hull gets a material of its own, separate from the background's, so offsets and textures
    // set on one leave the other alone.
    gm->tunnelMaterial = std::make_shared<pf::Material>();
    gm->tunnelMaterial->mainTexture = art::hullTexture();
    // Off the whole-number grid, so no corner of the channel falls exactly on a seam between
    // two texture repeats (the renderer cuts the mesh there).
    gm->tunnelMaterial->mainTextureOffset = {0.37f, 0.21f};
    gm->textureFillsTunnel = false;  // the mesh is the hull; the channel shows space
    gm->alignTextureWithTunnel = true;
    gm->unitSize = tuning::kUnitSize;
    gm->textureSize = tuning::kTextureSize;
    gm->minTunnelSizeInUnits = tuning::kMinWidthUnits;
    gm->maxTunnelSizeInUnits = tuning::kMaxWidthUnits;
    gm->minTunnelLengthInUnits = tuning::kMinLengthUnits;
    gm->maxTunnelLengthInUnits = tuning::kMaxLengthUnits;
    // The entries keep the order of kBalls, so an index means the same ball in both. The second
    // field is false for the first ball and true for all others, and the icon uses the same style
    // and tint as the ball itself.
    for (size_t i = 0; i < tuning::kBalls.size(); ++i) {
        const auto& b = tuning::kBalls[i];
        gm->playerInfos.push_back(
            {ballTemplate(static_cast<int>(i)), i != 0, b.price, art::ballSprite(b.style), Color::rgb(b.tint)});
    }
    // The rim and lights are derived from the tunnel's vertices, so they must be rebuilt after
    // every refresh or they would trail behind the walls.
    gm->onMeshRefreshed = [decor] { decor->rebuild(); };
    // The crash sparks get no parent and stay at the point of impact in the world. They are
    // larger, faster and longer-lived than those of a collected drop, and only they carry the
    // shock ring.
    gm->onCrash = [sfx, gm](pf::Vec3 at) {
        sfx->playOneShot(sounds::crash());
        Sparks::Settings s;
        s.count = 22;
        s.speedMin = 1.5f;
        s.speedMax = 6.f;
        s.sizeMin = 0.16f;
        s.sizeMax = 0.5f;
        s.life = 0.9f;
        s.colorA = Color::rgb(0xfff2b0);
        s.colorB = Color::rgb(0xff7a2c);
        s.ring = true;
        Sparks::burst(at, s);
        // The ball may be absent, so it is checked first. It is dimmed, not hidden, which leaves
        // it visible behind the card.
        if (gm->player)
            if (auto* r = gm->player->gameObject().getComponent<pf::SpriteRenderer>()) r->alpha = 0.45f;
    };
    // The crash dims the ball; a new run shows it bright again.
    gm->onReset = [gm] {
        // Looks the ball up again at the moment of the reset, so a ball exchanged in the meantime
        // is the one that gets brightened.
        if (gm->player)
            if (auto* r = gm->player->gameObject().getComponent<pf::SpriteRenderer>()) r->alpha = 1;
    };
    gm->onDropCollected = [sfx, gm](pf::Vec3 at) {
        sfx->playOneShot(sounds::pickup(), 0.8f);
        Sparks::Settings s;
        s.count = 10;
        s.speedMin = 1.f;
        s.speedMax = 2.6f;
        s.sizeMin = 0.08f;
        s.sizeMax = 0.2f;
        s.life = 0.45f;
        s.colorA = Color::rgb(0xb8fff6);
        s.colorB = Color::rgb(0x6ffff0);
        // These sparks hang under the tunnel object and move with the channel, staying where the
        // drop was. With no tunnel object the parent is null and the burst stands free.
        Sparks::burst(at, s, gm->tunnelObject.get());
    };

    pf::GameObject* canvasObj = app::makeModeCanvas(scene);
    auto* canvas = canvasObj->getComponent<pf::Canvas>();
    // Only the start screen is active at first, matching the state the player meets on entry. The
    // other three are built in full now and merely wait to be switched on.
    auto* startUI = screenPanel(canvasObj, "startUI", true);
    auto* gameUI = screenPanel(canvasObj, "gameUI", false);
    auto* overUI = screenPanel(canvasObj, "overUI", false);
    auto* selectUI = screenPanel(canvasObj, "playerSelectUI", false);
    buildStartPanel(startUI, gm, click);
    buildGamePanel(gameUI, cam, canvas);
    buildOverPanel(overUI, gm, click);
    buildSelectPanel(selectUI, click);
    // The last link between the two sides: the buttons already hold the manager, and now the
    // manager gets the screens it switches between.
    gm->startUI = startUI;
    gm->gameUI = gameUI;
    gm->overUI = overUI;
    gm->playerSelectUI = selectUI;

    // Back goes back one level: out of the list, out of a run, then to the menu.
    app::addBackKey(scene, [gm, selectUI] {
        switch (gm->gameState) {
            case GameState::PlayerSelect:
                // Goes through the list's own BackClicked, so the key and the on-screen button
                // take the same path out.
                if (auto* ui = selectUI->getComponent<PlayerSelectUI>()) ui->BackClicked();
                break;
            case GameState::Playing: gm->Reset(); break;
            // Covers every remaining state, so pressing back on the start screen or after a crash
            // leaves for the menu.
            default: gm->ShowPlayerSelectScreen(); break;
        }
    });
}

}  // namespace Corvane
