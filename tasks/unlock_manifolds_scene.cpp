// The manifold chore's console: ten numbered keys on the pipework, and a hint line.
#include <string>

#include "app/mode_chrome.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builders.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_look.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/manifolds_art.h"
#include "tasks/unlock_manifolds.h"
#include "tasks/wide_console.h"

namespace tasks {

namespace {
using pf::Color;
using pf::ui::Place;

// Both heights are measured from the console's top edge, because the elements using them are
// anchored at its top centre.
constexpr float kHintY = 205;
constexpr float kBoardY = 600;
}  // namespace

// Creates the chore first and fills its sounds, colours, pictures and buttons afterwards. The
// chore's awake reads Buttons and ButtonSprite, so it has to run after this function has filled
// them. The wide layout comes last because it moves and scales elements that must already exist.
pf::GameObject* buildUnlockManifolds(pf::GameObject* canvas) {
    look::ChorePanel panel =
        look::makeChorePanel(canvas, "UnlockManifoldsChore", text::kManifoldsTitle, Color::rgb(0x3fd6b6));
    auto* chore = panel.root->addComponent<UnlockManifolds>();
    look::wireFrame(panel, chore);
    chore->TrueResult = sounds::rightInput();
    chore->FalseResult = sounds::wrongInput();
    chore->Complete = sounds::choreDone();
    chore->Green = Color::rgb(0x4dff7c);
    chore->White = Color::white();
    pf::GameObject* console = panel.console;

    app::makeModeLabel(console, "ManifoldsHint", text::kManifoldsHint, Place::at({0.5f, 0}, {0, kHintY}, {600, 70}), 36,
                       Color::rgb(0xd8e0ff));
    auto* board =
        pf::ui::makeImage(console, "ManifoldBoard",
                          Place::at({0.5f, 0}, {0, kBoardY}, {art::kManifoldW, art::kManifoldH}), art::manifoldBoard());
    // The board is only scenery and must not take presses; the keys on it do.
    board->raycastTarget = false;

    // The order of this list is the order of pressing, since ClickButton expects
    // ButtonSprite[curr_count]. It must be filled before the next loop, which gives every key the
    // first picture.
    for (int i = 0; i < UnlockManifolds::kButtons; ++i) chore->ButtonSprite.push_back(art::manifoldKey(i));
    for (int i = 0; i < UnlockManifolds::kButtons; ++i) {
        // Two rows of five around the board's centre. Key 7 gets row 1, column 2, so it sits in
        // the middle column, half a row gap below the centre.
        int row = i / 5, col = i % 5;
        Place at = Place::at({0.5f, 0.5f}, {(col - 2) * art::kManifoldKeyStep, (row - 0.5f) * art::kManifoldRowGap},
                             {art::kKeySize, art::kKeySize});
        // Each key starts on "1"; the chore deals the numbers out when it opens.
        auto* key = pf::ui::makeImage(&board->gameObject(), "Buttons" + std::to_string(i), at, chore->ButtonSprite[0],
                                      chore->White);
        auto* button = key->gameObject().addComponent<pf::Button>();
        // Both pointers are captured by value, as the loop's variables are gone when a press
        // arrives. ClickButton gets the key's own picture and needs no index.
        button->addListener([chore, key] { chore->ClickButton(key); });
        chore->Buttons.push_back(key);
    }
    // Wide: the board (a little smaller, its keys still a fingertip) at the left of the
    // card, the hint at its right.
    if (wide::active()) {
        // Scaling leaves the board's own position alone but shrinks the keys and the steps between
        // them, so they stay in place on the board. The board is then moved by arrange.
        wide::scaleTree(&board->gameObject(), 0.9f);
        auto* hintRt = console->find("ManifoldsHint")->getComponent<pf::RectTransform>();
        // The hint becomes narrower and taller to fit its column. Its size is set before arrange,
        // which uses it to find the element's centre.
        hintRt->sizeDelta = {440, 200};
        // The equal y of 385 puts board and hint side by side on one line. Other elements return
        // their centre unchanged and so keep their portrait coordinates.
        wide::arrange(console, [](const std::string& name, pf::Vec2 c) -> pf::Vec2 {
            if (name == "ManifoldBoard") return {400, 385};
            if (name == "ManifoldsHint") return {980, 385};
            return c;
        });
    }
    return panel.root;
}

}  // namespace tasks
