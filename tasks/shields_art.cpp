/*
 * Paints the shield cell, the gauge dial and its rotor, each through lazyPicture under its own
 * name. The cell is built from nested hexagons that share one centre and one corner helper, and
 * the dial and rotor use the same canvas size and centre so that they line up when stacked.
 */
#include "tasks/shields_art.h"

#include <cmath>
#include <vector>

#include "platform/render/paint.h"
#include "tasks/lazy_picture.h"

namespace tasks::pictures {

namespace {
using ::art::detail::kInk;
using pf::Color;
using pf::Fill;
using pf::Painter;
using pf::Vec2;

std::vector<Vec2> hexagon(Vec2 c, float r, float squash = 1) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 6; ++i) {
        // The first corner lies at angle 0, straight to the right, which makes the top and bottom
        // edges flat. With radius 78 and squash 1 the width is 2 x 78 = 156 and the height 78 x
        // 1.732 = 135.1.
        float a = 60.f * i * pf::kDeg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * squash * std::sin(a)});
    }
    return pts;
}
}  // namespace

pf::SpriteRef shieldCell() {
    return lazyPicture("shield_cell", "shield_cell", 160, 140, [](Painter& p) {
        Vec2 c{80, 70};
        // A regular flat-topped hexagon: 156 wide, 135 tall.
        const float sq = 1;
        // The larger ink hexagon goes first and shows only as a rim round the face.
        p.fillPolygon(hexagon(c, 78), kInk);
        p.fillPolygon(hexagon(c, 72, sq), Fill::linear({0, 8}, Color::white(), {0, 132}, Color::rgb(0xa9b0bd)));
        p.strokePolygon(hexagon(c, 54, sq), 4, Color{0, 0, 0, 0.18f});
        // A small shield emblem in the middle.
        std::vector<Vec2> emblem{{80, 44}, {102, 52}, {100, 76}, {80, 96}, {60, 76}, {58, 52}};
        p.fillPolygon(emblem, Color{0, 0, 0, 0.16f});
        p.strokePolygon(emblem, 3.5f, Color{0, 0, 0, 0.3f});
        // A glint on the face's upper-left, inside the rim.
        p.fillPolygon(std::vector<Vec2>{{38, 28}, {64, 14}, {50, 40}}, Color{1, 1, 1, 0.35f});
    });
}

pf::SpriteRef gaugeDial() {
    return lazyPicture("gauge_dial", "gauge_dial", 220, 220, [](Painter& p) {
        Vec2 c{110, 110};
        p.fillCircle(c, 108, kInk);
        p.fillCircle(c, 100, Fill::radial({90, 86}, 130, Color::white(), Color::rgb(0xb5bccb)));
        p.fillCircle(c, 78, Color::rgb(0x0f1420));
        p.strokeCircle(c, 78, 4, kInk);
    });
}

pf::SpriteRef gaugeRotor() {
    return lazyPicture("gauge_rotor", "gauge_rotor", 220, 220, [](Painter& p) {
        Vec2 c{110, 110};
        for (int i = 0; i < 6; ++i) {
            float a = 60.f * i * pf::kDeg2Rad;
            Vec2 tip{c.x + 70 * std::cos(a), c.y + 70 * std::sin(a)};
            p.line(c, tip, 14, Color::rgb(0x9fe3ff));
            p.fillCircle(tip, 9, Color::white());
        }
        // The hub comes after the spokes to hide where they all meet at the centre.
        p.fillCircle(c, 24, Color::white());
        p.strokeCircle(c, 24, 4, kInk);
    });
}

}  // namespace tasks::pictures
