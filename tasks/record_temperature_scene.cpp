// The temperature chore's console: the thermometer with its reading, the log display with
// the up and down keys.
#include <string>

#include "app/mode_chrome.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_look.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/temperature_art.h"
#include "tasks/thermometer_level.h"
#include "tasks/wide_console.h"
#include "tasks/write_down_the_temperature.h"

namespace tasks {

namespace {
using pf::Color;
using pf::ui::Place;

// Heights are centres measured down from the console's top. The hint, 70 tall, ends at 235, and
// the captions, 50 tall, begin at 257, which leaves 22 units between them.
constexpr float kHintY = 200;
constexpr float kCaptionY = 282;
// Offsets of the two columns from the console's middle. The reading screen, 250 wide, spans -290
// to -40 and the log caption, 280 wide, spans 10 to 290, so widening either part eats into a gap
// of 50.
constexpr float kLeftX = -165;
constexpr float kRightX = 150;
}  // namespace

pf::GameObject* buildRecordTemperature(pf::GameObject* canvas) {
    look::ChorePanel panel =
        look::makeChorePanel(canvas, "RecordTemperatureChore", text::kTemperatureTitle, Color::rgb(0xff8a5b));
    auto* chore = panel.root->addComponent<WriteDownTheTemperature>();
    look::wireFrame(panel, chore);
    chore->TrueResult = sounds::keyPress();
    chore->Complete = sounds::choreDone();
    // The chore object's own picture is its frosty backdrop; a reading above zero swaps it.
    if (auto* backdrop = panel.root->getComponent<pf::UIImage>()) {
        backdrop->sprite = art::coldPanel();
        // White leaves the picture's own colours untinted, replacing whatever colour the panel's
        // image had.
        backdrop->color = Color::white();
    }
    chore->HotPanel = art::hotPanel();
    pf::GameObject* console = panel.console;

    app::makeModeLabel(console, "TemperatureHint", text::kTemperatureHint, Place::at({0.5f, 0}, {0, kHintY}, {600, 70}),
                       34, Color::rgb(0xd8e0ff));

    // Left: the sensor, a thermometer over its reading.
    app::makeModeLabel(console, "ReadingCaption", text::kReadingCaption,
                       Place::at({0.5f, 0}, {kLeftX, kCaptionY}, {240, 50}), 32, Color::rgb(0xffc857), true);
    auto* thermo =
        pf::ui::makeImage(console, "Thermometer", Place::at({0.5f, 0}, {kLeftX, 580}, {art::kThermoW, art::kThermoH}),
                          art::thermometer());
    thermo->raycastTarget = false;
    // The liquid, over the empty glass: a column from the bulb's centre up to the reading.
    float bulbFromTop = art::kThermoBulbY;
    // Column and bulb are children of the thermometer, placed in its rectangle, so they follow it
    // when the wide layout moves it. Both are centred on the same point, and the bulb is made
    // second so that it covers the column there.
    auto* column = pf::ui::makeImage(&thermo->gameObject(), "ThermometerLiquid",
                                     Place::at({0.5f, 0}, {0, bulbFromTop}, {22, 100}), art::liquidColumn());
    // Nine-slicing keeps the column's ends in shape when its height differs from the picture's.
    column->sliced = true;
    column->raycastTarget = false;
    auto* bulb = pf::ui::makeImage(&thermo->gameObject(), "ThermometerBulb",
                                   Place::at({0.5f, 0}, {0, bulbFromTop}, {62, 62}), art::liquidBulb());
    bulb->raycastTarget = false;
    auto* level = thermo->gameObject().addComponent<ThermometerLevel>();
    level->chore = chore;
    level->column = column;
    level->bulb = bulb;
    // With y growing downward, subtracting a mark's y from the bulb's turns it into a height above
    // the bulb's centre. For instance, a bulb at 400 and a mark at 100 give 300.
    level->scaleTop = art::kThermoBulbY - art::kThermoScaleTop;
    level->scaleBottom = art::kThermoBulbY - art::kThermoScaleBottom;
    pf::GameObject* readingScreen =
        look::makeScreen(console, "ReadingScreen", Place::at({0.5f, 0}, {kLeftX, 912}, {250, 110}));
    // Built empty: the chore holds the pointer through which the figure is written, and the same
    // goes for the log's text below.
    chore->readingTemperatureText = look::makeScreenText(readingScreen, "readingTemperatureText", "",
                                                         Place::fill(14, 10, 14, 10), 64, look::kScreenAmber);

    // Right: the log and the keys that step it.
    app::makeModeLabel(console, "LogCaption", text::kLogCaption, Place::at({0.5f, 0}, {kRightX, kCaptionY}, {280, 50}),
                       32, look::kScreenGreen, true);
    auto* log = pf::ui::makeImage(console, "LogDisplay", Place::at({0.5f, 0}, {kRightX, 420}, {art::kLogW, art::kLogH}),
                                  art::logDisplay());
    log->raycastTarget = false;
    chore->currTemperatureText = look::makeScreenText(&log->gameObject(), "currTemperatureText", "",
                                                      Place::fill(28, 24, 28, 24), 80, look::kScreenGreen);
    // Each key captures the chore's pointer by value, so the chore component has to outlive the
    // keys. The two keys are 130 tall and 160 apart, which leaves 30 units between them.
    look::makeKey(
        console, "ClickUp", "▲", [chore] { chore->ClickUp(); }, Place::at({0.5f, 0}, {kRightX, 610}, {220, 130}),
        look::kKeyFace, 60);
    look::makeKey(
        console, "ClickDown", "▼", [chore] { chore->ClickDown(); }, Place::at({0.5f, 0}, {kRightX, 770}, {220, 130}),
        look::kKeyFace, 60);
    // Wide: the thermometer, its reading, the log, its keys side by side; the hint under
    // the log and the keys.
    if (wide::active())
        wide::arrange(console, [](const std::string& name, pf::Vec2 c) -> pf::Vec2 {
            // Parts are matched by the names given when they were built, so renaming one above
            // without changing it here drops it to the last line, which returns its centre
            // unchanged. The keys stay 160 apart here too, at 250 and 410.
            if (name == "Thermometer") return {110, 380};
            if (name == "ReadingCaption") return {360, 190};
            if (name == "ReadingScreen") return {360, 270};
            if (name == "LogCaption") return {720, 190};
            if (name == "LogDisplay") return {720, 320};
            if (name == "ClickUp") return {1070, 250};
            if (name == "ClickDown") return {1070, 410};
            if (name == "TemperatureHint") return {760, 560};
            return c;
        });
    return panel.root;
}

}  // namespace tasks
