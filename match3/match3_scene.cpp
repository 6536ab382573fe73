/*
 * Assembles the match-three scene in code: camera and backdrop, the board with its tile template,
 * colours and sounds, a pool of sparks, and the bar and banner drawn over them. The board
 * component is the hub. It is handed the widgets it writes to and a callback for cleared tiles,
 * while the buttons and the back key call into it or change its mode. Its settings are filled in
 * here because it builds its tiles from them when the scene starts.
 */
#include "match3/match3_scene.h"

#include "app/art/art.h"
#include "app/localization.h"
#include "app/mode_chrome.h"
#include "match3/board_camera.h"
#include "match3/clear_bursts.h"
#include "match3/match3_art.h"
#include "match3/match3_control.h"
#include "match3/match3_node.h"
#include "match3/match3_sounds.h"
#include "match3/match3_texts.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"

namespace match3 {

namespace {

using pf::Color;

// Layout in reference units (720 x 1280, y down). The board (10 cells of 100) sits between
// the top bar and the banner strip at the bottom; in the world the reference frame's centre
// is 0.3 units above the board's, which leaves 170 units above the board and 110 below.
constexpr pf::Vec2 kFrameCentre{0, 0.3f};
// Shared by the menu button, the score panel and the rule toggle, which keeps them in one row
// inside the 170 units above the board.
constexpr float kTopBarY = 82;
constexpr float kInterstitialPeriod = 120;  // seconds of play between interstitials

// The tile template: body, symbol and selection frame, with a contact shape that holds the
// tile's own centre and none of its neighbours'.
pf::Prefab tileTemplate() {
    // A template is a name and a function that furnishes the root object it is given. The symbol
    // gets no sprite here, since which one it shows depends on the tile's colour.
    return {"Match3Node", [](pf::GameObject& root) {
                // Must be the layer whose bit is set in the board's layerMask, or its point
                // queries would miss the tiles.
                root.layer = kTileLayer;
                auto* body = root.addComponent<pf::SpriteRenderer>();
                body->sprite = art::tileBody();
                body->sortingOrder = 1;
                // With cells 1 unit wide the box ends 0.45 from the centre and the neighbour's
                // begins at 0.55, so a point never falls in two resting tiles.
                root.addComponent<pf::BoxCollider2D>()->size = {0.9f, 0.9f};
                auto* node = root.addComponent<Match3Node>();
                node->sprite = body;

                auto* symbolObject = root.scene()->createObject("Symbol", &root);
                auto* symbol = symbolObject->addComponent<pf::SpriteRenderer>();
                symbol->sortingOrder = 2;
                node->symbol = symbol;

                auto* highlight = root.scene()->createObject("Highlight", &root);
                auto* frame = highlight->addComponent<pf::SpriteRenderer>();
                frame->sprite = art::tileHighlight();
                frame->sortingOrder = 3;
                // Starts hidden because no tile is selected yet; Match3Node also reads this active
                // flag to decide whether to run the selection pulse.
                highlight->setActive(false);
                node->highlight = highlight;

                // The hint: a warm glow round the tile, pulsing with it.
                auto* hint = root.scene()->createObject("Hint", &root);
                auto* glow = hint->addComponent<pf::SpriteRenderer>();
                glow->sprite = art::tileHighlight();
                glow->color = Color::rgb(0xfff1a8);
                glow->sortingOrder = 3;
                // Matches the node's initial unhinted state; setHinted switches this object on and
                // off from then on.
                hint->setActive(false);
                node->hintGlow = hint;
            }};
}

const app::Localized& ruleLabel(Match3Control::Mode m) {
    return m == Match3Control::Mode::FreeMove ? text::kFreeMove : text::kMatchOnly;
}

}  // namespace

// The order of steps matters in places: the board component has to exist before the frame sprite
// is drawn, because it supplies the grid size, and before the sparks and widgets, which are wired
// to it.
void buildMatch3Scene(pf::Scene& scene) {
    // Camera and backdrop.
    auto* camObject = scene.createObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->localPosition = {kFrameCentre, -10};
    auto* cam = camObject->addComponent<pf::Camera>();
    cam->orthographic = true;
    // Half the view height in world units: 1280 reference units at 100 to a cell make 12.8, and
    // half of that is 6.4.
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::rgb(0x070b1e);
    auto* fit = camObject->addComponent<BoardCamera>();
    fit->centre = kFrameCentre;
    auto* backdrop = scene.createObject("Backdrop");
    backdrop->localPosition = {kFrameCentre, 5};
    auto* backdropSprite = backdrop->addComponent<pf::SpriteRenderer>();
    backdropSprite->sprite = ::art::spaceBackground(3);
    // Drawing order from back to front: backdrop -10, board frame -5, sparks 0, tile body 1,
    // symbol 2, selection frame and hint glow 3.
    backdropSprite->sortingOrder = -10;
    fit->backdrop = backdrop;

    app::addAdsController(scene);

    // The board.
    auto* board = scene.createObject("Board");
    auto* frame = scene.createObject("BoardFrame", board);
    auto* frameSprite = frame->addComponent<pf::SpriteRenderer>();
    auto* control = board->addComponent<Match3Control>();
    // The frame is drawn once for the size the board has now, 7 by 10 by default, so any other
    // size must be set before this line.
    frameSprite->sprite = art::boardFrame(control->gridWidth, control->gridHeight);
    frameSprite->sortingOrder = -5;
    auto* source = board->addComponent<pf::AudioSource>();
    control->audioSource = source;
    control->trueRes = sounds::match();
    control->falseRes = sounds::noMatch();
    control->destroyRes = sounds::pop();
    control->shuffleRes = sounds::shuffle();
    control->layerMask = 1 << kTileLayer;
    control->sampleObject = tileTemplate();
    control->sampleSize = 1;
    control->timeLeft = kInterstitialPeriod;
    // Both lists grow together so that one index picks the colour and the symbol of the same kind.
    for (size_t i = 0; i < art::tileKinds().size(); ++i) {
        control->color.push_back(art::tileKinds()[i].color);
        control->symbols.push_back(art::tileSymbol(static_cast<int>(i)));
    }

    // Sparks where tiles clear, tinted with their colour.
    auto* burstsObject = scene.createObject("ClearBursts");
    auto* bursts = burstsObject->addComponent<ClearBursts>();
    // The renderers are made up front and kept inactive, so a clear can reuse them instead of
    // creating objects during play.
    for (int i = 0; i < 40; ++i) {
        auto* o = scene.createObject("Burst", burstsObject);
        auto* r = o->addComponent<pf::SpriteRenderer>();
        r->sprite = art::clearBurst();
        r->sortingOrder = 0;  // over the board, under the tiles falling into the cleared cells
        o->setActive(false);
        bursts->pool.push_back(r);
    }
    pf::Ref<ClearBursts> burstsRef = bursts;
    control->onCleared = [burstsRef](Match3Node& n) {
        // Position and tint are read at the moment of the call, so the sparks take the colour the
        // tile's body has then. If the pool or the body is gone, the tile clears without sparks.
        if (burstsRef && n.sprite) burstsRef->burst(n.gameObject().position().xy(), n.sprite->color);
    };

    // The top bar: menu, score, rule toggle.
    pf::GameObject* canvas = app::makeModeCanvas(scene);
    app::makeModeButton(
        canvas, "GoMenu", text::kMenu, [control] { control->GoMenu(); }, {{0, 0}, {112, kTopBarY}, {196, 92}},
        Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");

    pf::GameObject* scorePanel = app::makeModePanel(canvas, "ScorePanel", {{0.5f, 0}, {0, kTopBarY}, {236, 128}});
    app::makeModeLabel(scorePanel, "ScoreCaption", text::kScore, pf::ui::Place::top({0, 26}, {200, 34}), 26,
                       Color::rgb(0xb9c6ff), true);
    auto* score = pf::ui::makeText(scorePanel, "scoreText", "0", 58, pf::ui::Place::fill(10, 42, 10, 8), Color::white(),
                                   pf::HAlign::Center, true);
    // Lets a long score shrink from size 58 down to 24 to fit the panel.
    score->style.bestFit = true;
    score->style.minSize = 24;
    score->style.outlineColor = Color(0, 0, 0, 0.35f);
    score->style.outlineWidth = 2;
    control->scoreText = score;

    // Made with no label text and no handler; both are added below, since the handler needs the
    // label and the click source that hang on this button.
    auto* toggle = app::makeModeButton(canvas, "FreeMove", {}, nullptr, {{1, 0}, {-112, kTopBarY}, {196, 92}},
                                       Color::rgb(0x2fc7a6), Color::rgb(0x17917b), "", 26);
    // The lookup relies on the label being named after the button with "Text" added, so renaming
    // the button means changing this string too.
    pf::Ref<pf::Text> toggleLabel = toggle->gameObject().find("FreeMoveText")->getComponent<pf::Text>();
    toggleLabel->style.wrap = true;
    // The English wording goes in first, so the label is not left blank when showRule finds no
    // text for the current language.
    toggleLabel->text = ruleLabel(control->mode).en;
    auto showRule = [toggleLabel](Match3Control::Mode m) {
        if (toggleLabel) ruleLabel(m).apply(toggleLabel->text);  // an unknown language keeps the text
    };
    showRule(control->mode);
    auto* click = toggle->gameObject().addComponent<pf::AudioSource>();
    click->clip = pf::sounds::click();
    pf::Ref<Match3Control> controlRef = control;
    // The label is refreshed from the mode just stored, so the button names the rule in force, not
    // the one the next press would bring. A press after the board is gone does nothing.
    toggle->addListener([controlRef, showRule, click] {
        if (!controlRef) return;
        click->play();
        controlRef->mode = controlRef->mode == Match3Control::Mode::MatchOnly ? Match3Control::Mode::FreeMove
                                                                              : Match3Control::Mode::MatchOnly;
        showRule(controlRef->mode);
    });

    // Said for a moment when the board has no move left and reshuffles; it takes no taps.
    pf::GameObject* noMoves = app::makeModePanel(canvas, "NoMovesPanel", {{0.5f, 0.5f}, {0, -30}, {600, 130}},
                                                 Color::rgb(0x141a33, 0.92f), Color::rgb(0xffd54f));
    // The panel image and its label are separate raycast targets, so both are switched off; either
    // one alone would still catch taps meant for the tiles beneath.
    if (auto* g = noMoves->getComponent<pf::UIImage>()) g->raycastTarget = false;
    auto* noMovesText = app::makeModeLabel(noMoves, "NoMovesText", text::kNoMoves, pf::ui::Place::fill(24, 14, 24, 14),
                                           40, Color::white(), true);
    noMovesText->raycastTarget = false;
    noMoves->setActive(false);
    control->noMovesBanner = noMoves;

    // Takes the same way out as the menu button, so leaving the scene has a single path through
    // GoMenu.
    app::addBackKey(scene, [controlRef] {
        if (controlRef) controlRef->GoMenu();
    });
}

}  // namespace match3
