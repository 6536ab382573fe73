/*
 * Paints the reactor chore's key tiles and core with vector shapes, each through lazyPicture under
 * its own name. Shapes are laid down back to front in pixel coordinates, so the order of the calls
 * decides what covers what. The two key tiles share the same outlines, which lets the lit one lie
 * exactly over the base.
 */
#include "tasks/reactor_art.h"

#include <cmath>
#include <string>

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

pf::SpriteRef displayKeyBase() {
    return lazyPicture(
        "reactor_key_base", "reactor_key_base", 64, 64,
        [](Painter& p) {
            p.fillRoundedRect({2, 2, 60, 60}, 10, kInk);
            p.fillRoundedRect({5, 5, 54, 54}, 8,
                              Fill::linear({0, 5}, Color::rgb(0x1d2a3a), {0, 59}, Color::rgb(0x101822)));
            p.fillRoundedRect({9, 8, 46, 5}, 2, Color{1, 1, 1, 0.07f});
        },
        16);
}

pf::SpriteRef displayKeyLit() {
    return lazyPicture(
        "reactor_key_lit", "reactor_key_lit", 64, 64,
        [](Painter& p) {
            // White and grey only, so that a tint multiplied in later sets the hue.
            p.fillRoundedRect({2, 2, 60, 60}, 10, Color{1, 1, 1, 0.5f});
            p.fillRoundedRect({5, 5, 54, 54}, 8,
                              Fill::radial({32, 30}, 40, Color::white(), Color{0.75f, 0.75f, 0.75f, 1}));
            p.fillRoundedRect({9, 8, 46, 6}, 3, Color{1, 1, 1, 0.8f});
        },
        16);
}

pf::SpriteRef reactorCore() {
    return lazyPicture("reactor_core", "reactor_core", 320, 320, [](Painter& p) {
        Vec2 c{160, 160};
        p.fillCircle(c, 156, kInk);
        p.fillCircle(c, 148, Fill::radial(c, 148, Color::rgb(0x3b4456), Color::rgb(0x1a1f2a)));
        p.fillCircle(c, 112, Fill::radial(c, 112, Color::rgb(0xb8ffd0), Color::rgb(0x0f3a2a)));
        for (int i = 0; i < 3; ++i) {
            // The three orbits are turned to 90, 210 and 330 degrees; strokeEllipse takes degrees,
            // hence the conversion back.
            float a = (90.f + 120.f * i) * pf::kDeg2Rad;
            p.strokeEllipse(c, {100, 36}, 6, Color::rgb(0x7ee05a, 0.85f), a * pf::kRad2Deg);
        }
        p.fillCircle(c, 26, Color::white());
        p.strokeCircle(c, 148, 6, Color::rgb(0x6f7a90));
        for (int i = 0; i < 8; ++i) {
            float a = 45.f * i * pf::kDeg2Rad;
            // Dots of radius 5 centred 138 out span 133 to 143, between the glowing disc's edge at
            // 112 and the rim at 148.
            p.fillCircle({c.x + 138 * std::cos(a), c.y + 138 * std::sin(a)}, 5, Color::rgb(0xc9d2e3));
        }
    });
}

}  // namespace tasks::pictures
