#include <array>
#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_shape.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_look.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/prime_shileds.h"
#include "tasks/shields_art.h"
#include "tasks/wide_console.h"

namespace tasks {

namespace {

using pf::Color;
using pf::Vec2;
using pf::ui::Place;

Place at(Vec2 centre, Vec2 size) { return Place::at({0, 0}, centre, size); }

constexpr Vec2 kGridCentre{340, 440};
constexpr Vec2 kCellSize{160, 140};
constexpr float kNeighbour = 146;  // centre to centre, a small gap between cells
constexpr Vec2 kGaugeCentre{340, 830};

constexpr Color kWhite = Color::rgb(0xeaf3ff);
constexpr Color kRed = Color::rgb(0xff4a57);
// From a dim blue to a bright one: entry i after the (i + 1)-th primed cell.
constexpr std::array<Color, 6> kBlueStades{Color::rgb(0x1f3f78), Color::rgb(0x24529e), Color::rgb(0x2b69c6),
                                           Color::rgb(0x3a86e6), Color::rgb(0x58a8ff), Color::rgb(0x9ad8ff)};

}  // namespace

pf::GameObject* buildPrimeShields(pf::GameObject* canvas) {
    look::ChorePanel panel =
        look::makeChorePanel(canvas, "PrimeShiledsChore", text::kShieldsTitle, Color::rgb(0x5aa9ff));
    auto* chore = panel.root->addComponent<PrimeShileds>();
    look::wireFrame(panel, chore);
    chore->White = kWhite;
    chore->Red = kRed;
    chore->BlueStades.assign(kBlueStades.begin(), kBlueStades.end());
    chore->TrueResult = sounds::rightInput();
    chore->Complete = sounds::choreDone();

    // The shield: a centre cell ringed by six, on a dark screen.
    look::makeScreen(panel.console, "ShieldScreen", at({340, 440}, {620, 500}));
    std::array<Vec2, 7> centres{kGridCentre};
    for (int i = 0; i < 6; ++i) {
        float a = (90.f + 60.f * i) * pf::kDeg2Rad;
        centres[static_cast<size_t>(i + 1)] = {kGridCentre.x + kNeighbour * std::cos(a),
                                               kGridCentre.y - kNeighbour * std::sin(a)};
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        auto* cell = pf::ui::makeImage(panel.console, "Shileds" + std::to_string(i), at(centres[i], kCellSize), nullptr,
                                       kWhite, true);
        look::onOpen(panel, [cell] { cell->sprite = pictures::shieldCell(); });
        // The cells' rectangles overlap their neighbours': a tap belongs to the hexagon drawn.
        cell->gameObject().addComponent<pf::HitShape>()->outline =
            pf::HitShape::flatHexagon(pictures::kShieldCellHexWidth, pictures::kShieldCellHexHeight);
        auto* button = cell->gameObject().addComponent<pf::Button>();
        button->addListener([chore, cell] { chore->ClickShiled(cell); });
        chore->Shileds.emplace_back(cell);
    }

    // The gauge: its ring takes the progress colour, its rotor spins once primed.
    auto* gauge =
        pf::ui::makeImage(panel.console, "Gauge", at(kGaugeCentre, {220, 220}), nullptr, Color::rgb(0x3a4152));
    gauge->raycastTarget = false;
    chore->Gauge = gauge;
    auto* rotor = pf::ui::makeImage(panel.console, "GaugeObj", at(kGaugeCentre, {200, 200}), nullptr);
    look::onOpen(panel, [gauge, rotor] {
        gauge->sprite = pictures::gaugeDial();
        rotor->sprite = pictures::gaugeRotor();
    });
    rotor->raycastTarget = false;
    chore->GaugeObj = &rotor->gameObject();

    app::makeModeLabel(panel.console, "ShieldsHint", text::kShieldsHint, at({340, 980}, {600, 60}), 30,
                       Color::rgb(0xb9c6ff));
    // Wide: the shield at the left, the gauge over the hint at the right.
    if (wide::active())
        wide::arrange(panel.console, [](const std::string&, Vec2 c) -> Vec2 {
            if (c.y < kGaugeCentre.y - 130) return {c.x - 24, c.y - 55};
            if (c.y < kGaugeCentre.y + 130) return {wide::kRightX, 320};
            return {wide::kRightX, 540};
        });
    return panel.root;
}

}  // namespace tasks
