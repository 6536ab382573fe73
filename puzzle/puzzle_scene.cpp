#include "puzzle/puzzle_scene.h"

#include <memory>
#include <string>

#include "app/ads_controller.h"
#include "app/art/art.h"
#include "app/mode_chrome.h"
#include "app/text_size_group.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "puzzle/panel_rise.h"
#include "puzzle/puzzle_mode.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_texts.h"
#include "puzzle/tile_select.h"

namespace puzzle {

namespace {

using pf::Color;
using pf::ui::Place;

// Layout in reference units (720x1280 portrait, y down from the top edge). Tiles are drawn
// at the pieces' own size; the bottom strip stays free for the banner.
constexpr float kTopBarY = 66;
constexpr float kTitleY = 178;
constexpr pf::Vec2 kTitleSize{680, 120};
constexpr float kGap = 6;
constexpr float kStep = kPieceSize + kGap;
constexpr float kBoardMargin = 16;
constexpr float kBoardSide = 3 * kPieceSize + 2 * kGap + 2 * kBoardMargin;  // 674
constexpr float kBoardY = 256 + kBoardSide / 2;
constexpr float kLowerY = 1040;  // guide and win panel share this strip
constexpr float kGuideSide = 170;

pf::GameObject* makeTile(pf::GameObject* board, int i, PuzzleMode* mode) {
    int col = i % 3, row = i / 3;
    auto* image =
        pf::ui::makeImage(board, "Buttons" + std::to_string(i),
                          Place::centre({(col - 1) * kStep, (row - 1) * kStep}, {kPieceSize, kPieceSize}), nullptr);
    pf::GameObject* tile = &image->gameObject();
    auto* button = tile->addComponent<pf::Button>();
    button->pressedScale = 0.97f;
    button->addListener([mode, tile] { mode->ClickButton(tile); });
    TileSelect::addStates(*tile->addComponent<pf::Animator>());
    auto* ring = pf::ui::makeImage(tile, "Select" + std::to_string(i),
                                   Place::centre({0, 0}, {float(kRingSize), float(kRingSize)}), selectionRing());
    ring->raycastTarget = false;
    tile->addComponent<TileSelect>()->ring = ring;
    return tile;
}

}  // namespace

void buildPuzzleScene(pf::Scene& scene) {
    app::addModeCamera(scene, Color::rgb(0x0b1030));
    app::addAdsController(scene);
    pf::GameObject* canvas = app::makeModeCanvas(scene);
    app::addSpaceBackground(canvas, 3);

    // The controller, with the click of every tap, and the win sound beside it.
    pf::GameObject* modeObject = scene.createObject("PuzzleMode");
    auto* click = modeObject->addComponent<pf::AudioSource>();
    click->clip = pf::sounds::click();
    auto* mode = modeObject->addComponent<PuzzleMode>();
    auto* win = scene.createObject("WinAudio")->addComponent<pf::AudioSource>();
    win->clip = pf::sounds::victory();

    auto* topMenu = app::makeModeButton(
        canvas, "InMenu", text::kMenu, [mode] { mode->InMenu(); }, {{0, 0}, {112, kTopBarY}, {196, 88}},
        Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
    // Everything below the top bar sits in one reference-sized box kept in the middle of the
    // screen, so a taller phone spreads the space above and below instead of leaving it all
    // at the bottom.
    pf::GameObject* content = pf::ui::makeObject(canvas, "Content", Place::centre({0, 0}, {720, 1280}));
    auto* title = app::makeModeLabel(content, "modeNametxt", text::kCollect, {{0.5f, 0}, {0, kTitleY}, kTitleSize}, 50,
                                     Color::rgb(0xffe98a), true);
    title->style.outlineColor = Color(0, 0, 0, 0.45f);
    title->style.outlineWidth = 3;
    mode->modeNametxt = title;

    pf::GameObject* board = app::makeModePanel(content, "Board", {{0.5f, 0}, {0, kBoardY}, {kBoardSide, kBoardSide}},
                                               Color::rgb(0x0d1226, 0.92f), Color::rgb(0x5d7cff));
    for (int i = 0; i < 9; ++i) mode->Buttons.push_back(makeTile(board, i, mode)->getComponent<pf::UIImage>());
    // A selected tile moves to the end of the board's children (TileSelect), so its raised
    // edge and its ring draw over the neighbours.

    // The guide: the whole picture, small, so the player knows what to build.
    pf::GameObject* guideCard =
        app::makeModePanel(content, "GuideCard", {{0.5f, 0}, {0, kLowerY}, {kGuideSide + 250, kGuideSide + 24}});
    auto* guideLabel = app::makeModeLabel(guideCard, "GuideText", text::kGuide,
                                          Place::at({0, 0.5f}, {110, 0}, {190, 60}), 32, Color::rgb(0xb8c4ff), true);
    guideLabel->raycastTarget = false;
    auto* guide = pf::ui::makeImage(guideCard, "Guide",
                                    Place::at({1, 0.5f}, {-12 - kGuideSide / 2, 0}, {kGuideSide, kGuideSide}), nullptr);
    guide->raycastTarget = false;

    // The win panel, hidden until the picture is whole; it covers the guide.
    pf::GameObject* panel = app::makeModePanel(content, "WinPanel", {{0.5f, 0}, {0, kLowerY}, {680, 200}},
                                               Color::rgb(0x1a2350), Color::rgb(0xffd34d));
    panel->addComponent<PanelRise>()->standsFor.push_back(&topMenu->gameObject());
    pf::ui::makeImage(panel, "WinStar", Place::at({0.5f, 0}, {0, 0}, {84, 84}), art::icon("star"), Color::white(), true)
        ->raycastTarget = false;
    auto* newPicture = app::makeModeButton(
        panel, "ReloadImage", text::kNewPicture,
        [mode, panel] {
            mode->ReloadImage();
            panel->setActive(false);  // the new picture is played on a clear board
        },
        {{0, 0.5f}, {214, 18}, {380, 104}}, Color::rgb(0x2fc7a6), Color::rgb(0x17917b), "play");
    auto* menu = app::makeModeButton(
        panel, "InMenu", text::kMenu, [mode] { mode->InMenu(); }, {{1, 0.5f}, {-130, 18}, {220, 104}},
        Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
    app::shareTextSize({newPicture, menu});
    panel->setActive(false);
    mode->WinPanel = panel;

    // Pictures: every piece is known up front, a picture is painted when it is dealt.
    auto album = std::make_shared<Album>();
    mode->Images = album->pieces();
    pf::Ref<pf::UIImage> guideRef = guide;
    mode->preparePicture = [album, guideRef](int p) {
        album->prepare(p);
        if (guideRef) guideRef->sprite = album->whole(p);
    };

    app::addBackKey(scene, [mode] { mode->InMenu(); });
}

}  // namespace puzzle
