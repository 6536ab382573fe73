/*
 * Paints the distributor's dial, target zone and wire as pictures made on request through
 * lazyPicture. They are mostly white and grey, so the colour set on an image can tint them, while
 * the dark outlines stay dark.
 */
#include "tasks/distributor_art.h"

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
}  // namespace

pf::SpriteRef dialFace() {
    return lazyPicture("dial_face", "dial_face", 200, 200, [](Painter& p) {
        Vec2 c{100, 100};
        p.fillCircle(c, 98, kInk);
        p.fillCircle(c, 92, Fill::radial({80, 76}, 120, Color::white(), Color::rgb(0x9aa0ac)));
        // Tick marks around the rim.
        for (int i = 0; i < 24; ++i) {
            // The 24 ticks stand 15 degrees apart and all end at radius 88; even ones start at 74
            // and odd ones at 80, giving alternate lengths of 14 and 8.
            float a = i * 15.f * pf::kDeg2Rad;
            float r0 = i % 2 ? 80.f : 74.f;
            p.line({c.x + r0 * std::cos(a), c.y + r0 * std::sin(a)}, {c.x + 88 * std::cos(a), c.y + 88 * std::sin(a)},
                   3, Color::rgb(0x3a4050));
        }
        p.fillCircle(c, 62, Fill::radial({86, 84}, 80, Color::rgb(0x59606f), Color::rgb(0x262a34)));
        p.strokeCircle(c, 62, 4, kInk);
        // The pointer: a tapered blade from the hub to the rim, at angle 0 (right).
        std::vector<Vec2> blade{
            {c.x - 14, c.y - 10}, {c.x + 86, c.y - 4}, {c.x + 90, c.y}, {c.x + 86, c.y + 4}, {c.x - 14, c.y + 10}};
        // The tip lies 90 px from the centre, just inside the disc's radius of 92, so it stays on
        // the face at any rotation.
        p.fillPolygon(blade, Color::white());
        p.strokePolygon(blade, 3, kInk);
        p.fillCircle(c, 18, Color::white());
        p.strokeCircle(c, 18, 4, kInk);
    });
}

pf::SpriteRef targetBand() {
    return lazyPicture("dial_target", "dial_target_white", 48, 96, [](Painter& p) {
        p.fillRoundedRect({4, 4, 40, 88}, 10, Color{1, 1, 1, 0.22f});
        p.strokeRoundedRect({4, 4, 40, 88}, 10, 4, Color::white());
        // Two short notches at half height, 48 of 96, mark the middle of the zone and leave the
        // centre open.
        p.line({4, 48}, {14, 48}, 4, Color::white());
        p.line({34, 48}, {44, 48}, 4, Color::white());
    });
}

pf::SpriteRef wire() {
    return lazyPicture(
        "dial_wire", "dial_wire", 64, 32,
        [](Painter& p) {
            // The rounded ends finish at x = 2 + 10 = 12, the border passed last, so lengthening
            // the wire leaves them round.
            p.fillRoundedRect({2, 6, 60, 20}, 10, kInk);
            p.fillRoundedRect({4, 8, 56, 16}, 8, Fill::linear({0, 8}, Color::white(), {0, 24}, Color::rgb(0xb5bac4)));
            p.fillRoundedRect({8, 10, 48, 4}, 2, Color{1, 1, 1, 0.8f});
        },
        12);
}

}  // namespace tasks::pictures
