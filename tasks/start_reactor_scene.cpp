/*
 * Builds the reactor chore's console: a display and a keypad of matching layout, each with a row
 * of lamps, and the core picture below. The chore component is made first, then its lamp and key
 * lists are filled in index order while the keypad's callbacks are pointed back at it. Positions
 * are written for the narrow layout, and the wide one is derived from them by shifting centres.
 */
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_look.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/reactor_art.h"
#include "tasks/start_reactor.h"
#include "tasks/wide_console.h"

namespace tasks {

namespace {

using pf::Color;
using pf::Vec2;
using pf::ui::Place;

// Measures from the top left corner, so the constants below are plain console coordinates of
// centres.
Place at(Vec2 centre, Vec2 size) { return Place::at({0, 0}, centre, size); }

constexpr float kDisplayX = 180, kKeypadX = 500;
constexpr float kKeysTop = 380;  // centre of the first row
constexpr float kKeyStep = 100;
constexpr Vec2 kKeySize{92, 92};  // a fingertip: 88 at the least
constexpr float kLampsY = 262;
constexpr float kLampStep = 54;
constexpr Color kLit = Color::rgb(0x59c8ff);
// Each screen holds its caption, its lamps and its three rows of keys, the last row clear of
// the screen's frame.
constexpr float kScreenY = 408;
// Centred at 408 and 460 tall, a screen reaches down to 638. The last key row is centred at 580
// and ends at 626, which leaves 12 units.
constexpr Vec2 kScreenSize{312, 460};

Vec2 keyCentre(float panelX, int i) {
    // Key i goes to column i % 3 and row i / 3, with the middle column on the panel's centre. Key
    // 5 of the display is in column 2, row 1: x = 180 + 100 = 280, y = 380 + 100 = 480.
    return {panelX + kKeyStep * static_cast<float>(i % 3 - 1), kKeysTop + kKeyStep * static_cast<float>(i / 3)};
}

}  // namespace

pf::GameObject* buildStartReactor(pf::GameObject* canvas) {
    look::ChorePanel panel =
        look::makeChorePanel(canvas, "StartReactorChore", text::kReactorTitle, Color::rgb(0x7ee05a));
    auto* chore = panel.root->addComponent<StartReactor>();
    look::wireFrame(panel, chore);
    chore->AudioStep = sounds::sequenceStep();
    chore->AudioTrueResult = sounds::keyPress();
    chore->AudioFalseResult = sounds::wrongInput();
    chore->AudioComplete = sounds::choreDone();

    // Two screens side by side: the display that shows, the keypad that repeats.
    look::makeScreen(panel.console, "DisplayScreen", at({kDisplayX, kScreenY}, kScreenSize));
    look::makeScreen(panel.console, "KeypadScreen", at({kKeypadX, kScreenY}, kScreenSize));
    app::makeModeLabel(panel.console, "WatchText", text::kReactorWatch, at({kDisplayX, 216}, {280, 40}), 28,
                       look::kScreenGreen, true);
    app::makeModeLabel(panel.console, "RepeatText", text::kReactorRepeat, at({kKeypadX, 216}, {280, 40}), 28,
                       look::kScreenGreen, true);
    for (int i = 0; i < StartReactor::kStages; ++i) {
        // Centres the five lamps on the screen, with offsets from -108 to 108.
        float dx = kLampStep * static_cast<float>(i - 2);
        // The chore lights lamps by their place in these lists, so both must be filled in step
        // order.
        chore->LeftPanelLamps.emplace_back(&look::makeLamp(panel.console, "LeftPanelLamps" + std::to_string(i),
                                                           at({kDisplayX + dx, kLampsY}, {44, 44}), look::kLampGreen)
                                                ->gameObject());
        chore->RightPanelLamps.emplace_back(&look::makeLamp(panel.console, "RightPanelLamps" + std::to_string(i),
                                                            at({kKeypadX + dx, kLampsY}, {44, 44}), look::kLampGreen)
                                                 ->gameObject());
    }
    for (int i = 0; i < StartReactor::kKeys; ++i) {
        auto* base = pf::ui::makeImage(panel.console, "DisplayKey" + std::to_string(i),
                                       at(keyCentre(kDisplayX, i), kKeySize), nullptr);
        base->sliced = true;
        base->raycastTarget = false;
        auto* lit = pf::ui::makeImage(&base->gameObject(), "LeftPanelButtons" + std::to_string(i), Place::fill(),
                                      nullptr, kLit);
        // The sprites start null and are set by this callback, which keeps the painting out of the
        // building code. The pointers are captured by value because base and lit are locals of
        // this pass.
        look::onOpen(panel, [base, lit] {
            base->sprite = pictures::displayKeyBase();
            lit->sprite = pictures::displayKeyLit();
        });
        lit->sliced = true;
        lit->raycastTarget = false;
        // Starts hidden, since the chore shows a key as lit by activating this object. The base is
        // a separate parent and stays visible when the lit tile goes off.
        lit->gameObject().setActive(false);
        chore->LeftPanelButtons.emplace_back(&lit->gameObject());

        // Keypad numbers start at 1 while display indices start at 0. Being local to the pass, key
        // gives each callback its own number.
        int key = i + 1;
        look::makeKey(
            panel.console, "Key" + std::to_string(key), std::to_string(key), [chore, key] { chore->ClickButton(key); },
            at(keyCentre(kKeypadX, i), kKeySize));
    }

    // x = 340 is midway between the screens at 180 and 500. The top edge, 800 - 150 = 650, is just
    // below their bottom at 638.
    auto* core =
        pf::ui::makeImage(panel.console, "ReactorCore", at({340, 800}, {300, 300}), nullptr, Color::white(), true);
    core->raycastTarget = false;
    look::onOpen(panel, [core] { core->sprite = pictures::reactorCore(); });
    // Wide: the display at the left, the core between, the keypad at the right.
    if (wide::active())
        wide::arrange(panel.console, [](const std::string&, Vec2 c) -> Vec2 {
            // Parts are told apart by position, not name. Only the core is centred below 638; of
            // the rest, the display's parts reach x = 288 at most and the keypad's start at 392,
            // so 340 separates them. The screens' centres go from 180 to 200 and from 500 to 1064.
            // Moving a part across either limit would send it to the wrong group.
            if (c.y > kScreenY + kScreenSize.y / 2) return {wide::kConsoleSize.x / 2, 378};
            if (c.x < 340) return {c.x + 20, c.y - 30};
            return {c.x + 564, c.y - 30};
        });
    return panel.root;
}

}  // namespace tasks
