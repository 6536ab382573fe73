#include "runner/runner_scene.h"

#include <memory>
#include <string>

#include "app/ads_controller.h"
#include "app/art/art.h"
#include "app/mode_chrome.h"
#include "app/text_size_group.h"
#include "app/wide_layout.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/interpolate.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "runner/button_click.h"
#include "runner/chastica.h"
#include "runner/envimoment.h"
#include "runner/gen_chastic.h"
#include "runner/item.h"
#include "runner/player_runner.h"
#include "runner/runner_art.h"
#include "runner/runner_sounds.h"
#include "runner/runner_texts.h"
#include "runner/runner_view.h"

namespace runner {

namespace {

using pf::Color;
using pf::GameObject;
using pf::Vec2;
using pf::Vec3;
using pf::ui::Place;

// The world is composed 9.2 units wide: obstacles made at x = 5 slide in from just past the
// right edge.
constexpr float kViewWidth = 9.2f;
constexpr float kCrewScale = 0.42f;
// The character's jump: the impulse is fixed, so mass and gravity set its height and length
// (about 2.75 units up and 1.2 s in the air at the game's own pace).
constexpr float kPlayerMass = 1;
constexpr float kPlayerGravity = 1.5f;
const Vec2 kPlayerBox{0.6f, 0.95f};
const Color kCrewColour = Color::rgb(0x3cd6e0);  // cyan, from the crew palette

// Sorting orders, back to front.
constexpr int kOrderBackground = -100;
constexpr int kOrderParticles = -50;
constexpr int kOrderHull = 1;
constexpr int kOrderDeck = 2;
constexpr int kOrderPits = 4;
constexpr int kOrderEnemies = 6;
constexpr int kOrderPlayer = 10;

pf::SpriteRenderer* addSprite(GameObject* o, pf::SpriteRef sprite, int order) {
    auto* sr = o->addComponent<pf::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    return sr;
}

// A strip of mesh from x0 to x1 and from y1 (top) down to y0, its texture repeating every
// `tile` units across (and down, when `tileDown` > 0; else stretched once over the height).
std::shared_ptr<pf::Material> addStrip(GameObject* o, std::shared_ptr<pf::Texture> tex, float x0, float x1, float y0,
                                       float y1, float tile, float tileDown, int order) {
    auto mesh = std::make_shared<pf::Mesh>();
    float u0 = x0 / tile, u1 = x1 / tile;
    float v0 = tileDown > 0 ? (y0 - y1) / tileDown : 0, v1 = tileDown > 0 ? 0 : 1;
    mesh->vertices = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    mesh->uv = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    o->addComponent<pf::MeshFilter>()->mesh = mesh;
    auto* mr = o->addComponent<pf::MeshRenderer>();
    mr->sortingOrder = order;
    mr->material = std::make_shared<pf::Material>();
    mr->material->mainTexture = std::move(tex);
    return mr->material;
}

// Every obstacle's root: tag, behaviour, a trigger shape and a kinematic body (a moved body
// stays awake, so its contacts are checked even while the character rests on the ground).
Item* obstacleRoot(GameObject& root, const std::string& tag) {
    root.tag = tag;
    auto* rb = root.addComponent<pf::Rigidbody2D>();
    rb->bodyType = pf::BodyType::Kinematic;
    rb->gravityScale = 0;
    root.addComponent<pf::Interpolate>();
    return root.addComponent<Item>();
}

// Enemy 0: a spiked mine rolling along the deck, in one of three colours. Round and alike
// both ways up, so its half turn does not show.
pf::Prefab minePrefab() {
    return {"Mine", [](GameObject& root) {
                Item* item = obstacleRoot(root, "Enemy");
                auto* shape = root.addComponent<pf::CircleCollider2D>();
                shape->isTrigger = true;
                shape->radius = 0.3f;
                auto* body = root.scene()->createObject("MineBody", &root);
                body->localScale = {1.15f, 1.15f, 1};
                auto* sr = addSprite(body, art::mineSkins()[0], kOrderEnemies);
                auto* anim = body->addComponent<pf::Animator>();
                pf::AnimState roll;
                roll.name = "Roll";
                roll.rotateSpeed = 140;  // counter-clockwise: rolling to the left
                roll.scalePulse = 0.04f;
                roll.scalePulseFrequency = 3;
                anim->addState(roll);
                item->spriteRenderer = sr;
                item->Skins = art::mineSkins();
                item->isRandomSkin = true;
                item->isRotate = true;
            }};
}

// Enemy 1: a patrol drone hovering above the deck, its laser beam fencing off the floor.
// It hangs back a second before it moves in.
pf::Prefab dronePrefab() {
    return {"Drone", [](GameObject& root) {
                Item* item = obstacleRoot(root, "Enemy");
                const float toGround = kGroundY - (-1.04f);  // root to the deck, negative
                auto* shape = root.addComponent<pf::BoxCollider2D>();
                shape->isTrigger = true;
                const float top = 0.3f;  // the drone's top above its middle
                shape->size = {0.42f, top - toGround};
                shape->offset = {0, (top + toGround) / 2};
                auto* visual = root.scene()->createObject("DroneVisual", &root);
                auto* hover = visual->addComponent<pf::Animator>();
                pf::AnimState idle;
                idle.name = "Hover";
                idle.bobAmplitude = 0.05f;
                idle.bobFrequency = 1.3f;
                hover->addState(idle);
                auto* beam = root.scene()->createObject("Laser", visual);
                const float beamTop = -0.34f;
                beam->localPosition = {0, beamTop, 0};
                beam->localScale = {1.1f, beamTop - toGround, 1};
                addSprite(beam, art::laserBeam(), kOrderEnemies);
                auto* splash = root.scene()->createObject("LaserSplash", visual);
                splash->localPosition = {0, toGround + 0.02f, 0};
                addSprite(splash, art::laserSplash(), kOrderEnemies + 1);
                auto* drone = root.scene()->createObject("DroneBody", visual);
                drone->localScale = {1.25f, 1.25f, 1};
                item->spriteRenderer = addSprite(drone, art::drone(), kOrderEnemies + 1);
                item->isWait1Sec = true;
            }};
}

// Enemy 2: crystal shards growing out of the deck, of a random width and height.
pf::Prefab crystalsPrefab() {
    return {"Crystals", [](GameObject& root) {
                Item* item = obstacleRoot(root, "Enemy");
                // Painted 0.9 x 1.2; the random scale of 0.15-0.3 across and 0.5-0.7 up
                // makes 0.6-1.2 wide and 1.0-1.4 tall.
                const Vec2 stretch{1 / 0.225f, 1 / 0.6f};
                auto* shape = root.addComponent<pf::BoxCollider2D>();
                shape->isTrigger = true;
                shape->size = {0.9f * stretch.x * 0.6f, 1.2f * stretch.y * 0.8f};
                shape->offset = {0, shape->size.y / 2};
                auto* shards = root.scene()->createObject("Shards", &root);
                shards->localScale = {stretch.x, stretch.y, 1};
                item->spriteRenderer = addSprite(shards, art::crystals(), kOrderEnemies);
                item->isScale = true;
            }};
}

// Holes: a gap in the walkway, its lip drawn over the deck and its shaft running down out
// of sight. The trigger starts a body's width into the gap, so whoever it catches is over
// the hole, not the deck, and falls clear.
pf::Prefab pitPrefab(const std::string& name, art::Pit kind, float rootY, bool randomSkin) {
    return {name, [name, kind, rootY, randomSkin](GameObject& root) {
                Item* item = obstacleRoot(root, "Hole");
                const float toGround = kGroundY - rootY;
                const float gap = art::pitWidth(kind);
                const float left = -gap / 2 + kPlayerBox.x, right = gap / 2 - kPlayerBox.x / 2;
                auto* shape = root.addComponent<pf::BoxCollider2D>();
                shape->isTrigger = true;
                shape->size = {right - left, 0.3f};
                shape->offset = {(left + right) / 2, toGround - 0.07f};
                auto* lip = root.scene()->createObject(name + "Lip", &root);
                lip->localPosition = {0, toGround + 0.04f, 0};
                auto* sr = addSprite(lip, art::pitLips(kind)[0], kOrderPits + 1);
                auto* shaft = root.scene()->createObject(name + "Shaft", &root);
                shaft->localPosition = {0, toGround + 0.04f - 0.99f, 0};
                addSprite(shaft, art::pitShaft(kind), kOrderPits);
                item->spriteRenderer = sr;
                if (randomSkin) {
                    item->Skins = art::pitLips(kind);
                    item->isRandomSkin = true;
                }
            }};
}

pf::Prefab particlePrefab() {
    return {"Chastica", [](GameObject& root) {
                addSprite(&root, art::particle(), kOrderParticles);
                root.addComponent<Chastica>();
                root.addComponent<pf::Interpolate>();
            }};
}

GameObject* buildGround(pf::Scene& scene, PlayerRunner* player, pf::BoxCollider2D*& road) {
    auto* ground = scene.createObject("Ground");
    ground->tag = "Ground";
    ground->localPosition = {0, kGroundY, 0};
    road = ground->addComponent<pf::BoxCollider2D>();
    road->size = {30, 1};
    road->offset = {0, -0.5f};
    const float x0 = -kViewWidth / 2 - 1.2f, x1 = kViewWidth / 2 + 1.2f;
    auto* deck = scene.createObject("Deck", ground);
    auto deckMat =
        addStrip(deck, art::deckTexture(), x0, x1, 0.04f - art::kDeckHeight, 0.04f, art::kDeckTile, 0, kOrderDeck);
    auto* hull = scene.createObject("Hull", ground);
    auto hullMat = addStrip(hull, art::hullTexture(), x0, x1, -16, 0.04f - art::kDeckHeight + 0.02f, art::kHullTile,
                            art::kHullTile, kOrderHull);
    auto* scroll = ground->addComponent<GroundScroll>();
    scroll->player = player;
    scroll->layers = {{deckMat, art::kDeckTile}, {hullMat, art::kHullTile}};
    ground->addComponent<pf::Interpolate>()->materials = {deckMat, hullMat};
    return ground;
}

void buildCharacter(GameObject* o) {
    o->tag = "Player";
    o->localPosition = {kPlayerX, kGroundY + 0.01f, 0};
    auto* rb = o->addComponent<pf::Rigidbody2D>();
    o->addComponent<pf::Interpolate>();
    rb->mass = kPlayerMass;
    rb->gravityScale = kPlayerGravity;
    rb->fixedRotation = true;
    auto* box = o->addComponent<pf::BoxCollider2D>();
    box->size = kPlayerBox;
    box->offset = {0, kPlayerBox.y / 2};

    // The first child carries the animation: idle until the run starts, then walk, jump
    // and death.
    auto* visual = o->scene()->createObject("PlayerVisual", o);
    visual->localScale = {kCrewScale, kCrewScale, 1};
    addSprite(visual, art::standFrame(kCrewColour), kOrderPlayer);
    auto* anim = visual->addComponent<pf::Animator>();
    pf::AnimState idle;
    idle.name = "Idle";
    idle.frames = {art::standFrame(kCrewColour)};
    idle.bobAmplitude = 0.02f;
    idle.bobFrequency = 1.2f;
    pf::AnimState walk;
    walk.name = "Walk";
    walk.frames = art::walkFrames(kCrewColour);
    walk.fps = 12;
    walk.hopHeight = 0.05f;
    walk.hopFrequency = 6;
    pf::AnimState jump;
    jump.name = "Jump";
    jump.frames = art::jumpFrames(kCrewColour);
    jump.fps = 6;
    jump.loop = false;
    // The hit and the fall backwards once, then lying still with the stars circling.
    const auto deathFrames = art::deathFrames(kCrewColour);
    pf::AnimState death;
    death.name = "Death";
    death.frames = {deathFrames.begin(), deathFrames.end() - 1};
    death.fps = 10;
    death.loop = false;
    pf::AnimState dead;
    dead.name = "Dead";
    dead.frames = {deathFrames.end() - 2, deathFrames.end()};
    dead.fps = 3;
    for (auto* s : {&idle, &walk, &jump, &death, &dead}) anim->addState(std::move(*s));
    anim->addTransition("*", "Death",
                        [](pf::Animator& a) { return a.getBool("isDeath") && a.currentState() != "Dead"; });
    anim->addTransition("*", "Jump", [](pf::Animator& a) { return !a.getBool("isDeath") && a.getBool("isJump"); });
    anim->addTransition("*", "Walk", [](pf::Animator& a) {
        return !a.getBool("isDeath") && !a.getBool("isJump") && a.getBool("isWalk");
    });
    anim->addTransition("Death", "Dead", [](pf::Animator& a) { return a.stateTime() > 0.55f; });
}

}  // namespace

void buildRunnerScene(pf::Scene& scene) {
    pf::Camera* camera = app::addModeCamera(scene, Color::rgb(0x05060d), kViewWidth / 2 * (1280.f / 720.f));
    app::addAdsController(scene);

    auto* background = scene.createObject("Background");
    addSprite(background, ::art::spaceBackground(3), kOrderBackground);
    auto* view = camera->gameObject().addComponent<RunnerView>();
    view->groundY = kGroundY;
    view->background = background;

    // The character and its controller first: the walkway and the obstacles refer to it.
    auto* playerObject = scene.createObject("Player");
    auto* source = playerObject->addComponent<pf::AudioSource>();
    source->playOnAwake = false;
    auto* player = playerObject->addComponent<PlayerRunner>();
    buildCharacter(playerObject);
    player->fall = pf::sounds::fall();
    player->ground = sounds::steps();
    player->jump = pf::sounds::jump();
    player->lose = sounds::lose();
    player->death = pf::sounds::kill();

    pf::BoxCollider2D* road = nullptr;
    buildGround(scene, player, road);
    player->Road = road;

    auto* spawner = scene.createObject("Envimoment")->addComponent<Envimoment>();
    spawner->Enemys = {minePrefab(),
                       dronePrefab(),
                       pitPrefab("Breach", art::Pit::Breach, -2.62f, true),
                       crystalsPrefab(),
                       pitPrefab("AcidPit", art::Pit::Acid, -2.57f, false),
                       pitPrefab("Chasm", art::Pit::Chasm, -4.529f, false)};

    auto* emitter = scene.createObject("GenChastic");
    emitter->localPosition = {-5.2f, 1.5f, 0};
    emitter->addComponent<GenChastic>()->chastica = particlePrefab();

    // UI: the jump control under everything else, then the scores, the menu button and the
    // lose panel on top.
    GameObject* canvas = app::makeModeCanvas(scene);
    // A landscape window lays the UI out for 1280x720, so the buttons keep their finger size.
    app::wide::useWideCanvas(canvas);
    const bool wide = app::wide::active();
    const float bannerStrip = wide ? app::wide::bannerStrip(canvas) : app::kBannerStrip;
    // The lower part of the screen down to the banner's strip (the banner takes those taps).
    auto* jumpArea = pf::ui::makeImage(
        canvas, "jumpButton", Place{{0, 0.56f}, {1, 1}, {0.5f, 0.5f}, {0, -bannerStrip / 2}, {0, -bannerStrip}},
        nullptr, Color(1, 1, 1, 0));
    auto* jumpButton = jumpArea->gameObject().addComponent<pf::Button>();
    jumpButton->disabledColor = Color::white();  // it is never interactable: it only tells the finger where
    jumpButton->pressedScale = 1;
    jumpArea->gameObject().addComponent<ButtonClick>()->player = player;
    GameObject* hints = pf::ui::makeObject(canvas, "JumpHints", Place::fill());
    auto* hinting = hints->addComponent<JumpHint>();
    hinting->player = player;
    hinting->topWorldY = kGroundY + 0.04f - art::kDeckHeight;
    hinting->bottomMargin = bannerStrip;
    auto* hint = pf::ui::makeImage(hints, "JumpHintIcon", Place::centre({0, -40}, {120, 120}), ::art::icon("play"),
                                   Color(1, 1, 1, 0.22f), true);
    hint->raycastTarget = false;
    hint->gameObject().localRotation = 90;  // the play arrow turned to point up
    app::makeModeLabel(hints, "JumpHint", text::kJumpHint, Place::centre({0, 55}, {560, 50}), 30, Color(1, 1, 1, 0.45f),
                       true);

    auto* score = pf::ui::makeText(canvas, "scoreText", "0", 76, Place::top({0, 78}, {420, 96}), Color::white(),
                                   pf::HAlign::Center, true);
    score->style.outlineColor = Color(0, 0, 0, 0.55f);
    score->style.outlineWidth = 3;
    score->raycastTarget = false;
    auto* record = pf::ui::makeText(canvas, "hightscoreText", "", 34, Place::top({0, 150}, {560, 48}),
                                    Color::rgb(0xffd34d), pf::HAlign::Center, true);
    record->style.outlineColor = Color(0, 0, 0, 0.5f);
    record->style.outlineWidth = 2;
    record->style.bestFit = true;
    record->style.minSize = 18;
    record->raycastTarget = false;
    auto* menuButton =
        app::makeIconButton(canvas, "btnMenu", "back", [player] { player->Menu(); }, {{0, 0}, {74, 78}, {100, 100}});

    // Landscape: a wider, lower card with the two buttons side by side.
    GameObject* panel = app::makeModePanel(
        canvas, "LosePanel",
        wide ? app::Place{{0.5f, 0.5f}, {0, -30}, {900, 440}} : app::Place{{0.5f, 0.5f}, {0, -250}, {600, 600}});
    app::makeModeLabel(panel, "LoseTitle", text::kLoseTitle, Place::top({0, wide ? 70.f : 80.f}, {520, 80}), 56,
                       Color::rgb(0xff6b6b), true);
    auto* res = pf::ui::makeText(panel, "resText", "", 42,
                                 wide ? Place::top({0, 195}, {760, 130}) : Place::top({0, 230}, {520, 160}),
                                 Color::white(), pf::HAlign::Center, true);
    res->style.wrap = true;
    res->style.bestFit = true;
    res->style.minSize = 20;
    res->style.lineSpacing = 1.15f;
    res->raycastTarget = false;
    auto* reload = app::makeModeButton(
        panel, "Reload", text::kReload, [player] { player->Reload(); },
        wide ? app::Place{{0.5f, 1}, {-215, -80}, {400, 100}} : app::Place{{0.5f, 1}, {0, -190}, {440, 100}},
        Color::rgb(0x3fd07a), Color::rgb(0x1f9d4c), "play");
    auto* menu = app::makeModeButton(
        panel, "Menu", text::kMenu, [player] { player->Menu(); },
        wide ? app::Place{{0.5f, 1}, {215, -80}, {400, 100}} : app::Place{{0.5f, 1}, {0, -76}, {440, 100}},
        Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
    app::shareTextSize({reload, menu});
    panel->setActive(false);

    player->jumpButton = jumpButton;
    player->scoreText = score;
    player->hightscoreText = record;
    player->resText = res;
    player->LosePanel = panel;
    player->btnMenu = &menuButton->gameObject();

    app::addBackKey(scene, [player] { player->Menu(); });
}

}  // namespace runner
