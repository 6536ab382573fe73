/*
 * Paints the pictures from plain shapes and gives each to lazyPicture under a name, with its pixel
 * size and a function that draws it. The thermometer picture holds just the fixed parts, while the
 * liquid has separate near-white pictures that can be tinted and stretched without repainting the
 * glass. The two backdrops share one helper and differ in their edge colour alone.
 */
#include "tasks/temperature_art.h"

#include "app/art/art_common.h"
#include "platform/render/paint.h"
#include "tasks/lazy_picture.h"

namespace tasks::art {

using ::art::detail::kInk;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;

SpriteRef thermometer() {
    return lazyPicture(
        "thermometer", "thermometer", static_cast<int>(kThermoW), static_cast<int>(kThermoH), [](Painter& p) {
            float cx = kThermoW / 2;
            // Casing, the empty glass tube and bulb, and the scale on both sides; the liquid is
            // drawn over it by the chore (its level follows the reading).
            p.fillRoundedRect({10, 6, kThermoW - 20, kThermoH - 12}, 40,
                              Fill::linear({0, 0}, Color::rgb(0x515a70), {kThermoW, 0}, Color::rgb(0x2b3040)));
            p.strokeRoundedRect({10, 6, kThermoW - 20, kThermoH - 12}, 40, 4, kInk);
            // The glass fill runs down to the bulb's centre, so tube and bulb overlap with no gap
            // between them.
            p.fillCapsule({cx, 44}, {cx, kThermoBulbY}, 20, Color::rgb(0xe9f1ff, 0.9f));
            p.fillCircle({cx, kThermoBulbY}, 40, Color::rgb(0xe9f1ff, 0.9f));
            // The outline ends 36 above the bulb's centre, at y 414. The bulb's rim, 20 to either
            // side of the centre line, is at about y 415, so the tube's straight sides stop close
            // to it.
            p.strokeCapsule({cx, 44}, {cx, kThermoBulbY - 36}, 20, 3, kInk);
            p.strokeCircle({cx, kThermoBulbY}, 40, 3, kInk);
            // Eleven marks, 34 apart, from y 56 to y 396. Marks 0, 5 and 10 (y 56, 226 and 396)
            // are the long ones.
            for (int i = 0; i <= 10; ++i) {
                float y = kThermoScaleTop + i * (kThermoScaleBottom - kThermoScaleTop) / 10.f;
                float len = i % 5 == 0 ? 22 : 12;
                p.line({cx + 26, y}, {cx + 26 + len, y}, 3, Color::rgb(0xdfe6f5));
                p.line({cx - 26, y}, {cx - 26 - len, y}, 3, Color::rgb(0xdfe6f5));
            }
        });
}

SpriteRef liquidColumn() {
    return lazyPicture(
        "thermometer_liquid", "thermometer_liquid", 24, 64,
        [](Painter& p) {
            // Only white and greys are used, so the hue comes from the tint alone. The corner
            // radius 11 is repeated as the last argument of lazyPicture; change both together.
            p.fillRoundedRect({1, 1, 22, 62}, 11, Fill::linear({0, 0}, Color::white(), {24, 0}, Color::rgb(0xd0d0d0)));
            p.fillRoundedRect({5, 6, 5, 52}, 2.5f, Color{1, 1, 1, 0.6f});
        },
        11);
}

SpriteRef liquidBulb() {
    return lazyPicture("thermometer_bulb", "thermometer_bulb", 64, 64, [](Painter& p) {
        // The gradient starts at 24, 24 and not at the circle's centre 32, 32, which puts the
        // light at the upper left, near the small highlight.
        p.fillCircle({32, 32}, 31, Fill::radial({24, 24}, 40, Color::white(), Color::rgb(0xb8b8b8)));
        p.fillCircle({22, 22}, 7, Color{1, 1, 1, 0.7f});
    });
}

SpriteRef logDisplay() {
    return lazyPicture("log_display", "log_display", static_cast<int>(kLogW), static_cast<int>(kLogH), [](Painter& p) {
        p.fillRoundedRect({4, 4, kLogW - 8, kLogH - 8}, 18, Color::rgb(0x2b3040));
        p.strokeRoundedRect({4, 4, kLogW - 8, kLogH - 8}, 18, 4, kInk);
        p.fillRoundedRect({18, 18, kLogW - 36, kLogH - 36}, 10,
                          Fill::linear({0, 18}, Color::rgb(0x0f2a1d), {0, kLogH - 18}, Color::rgb(0x07160f)));
        // Faint scan lines over the screen.
        for (float y = 22; y < kLogH - 20; y += 6) p.fillRect({20, y, kLogW - 40, 2}, Color::rgb(0x3ddc84, 0.07f));
    });
}

namespace {
// A smooth gradient has no detail to lose, so a small picture is enough to stretch over the
// screen.
constexpr int kBackdropW = 90, kBackdropH = 160;
// A screen-filling backdrop: the hub dimmed, with a glow creeping in from the edges.
Image backdrop(Color edge) {
    constexpr int kW = kBackdropW, kH = kBackdropH;
    Image img(kW, kH);
    Painter p(img);
    Color dark{0.01f, 0.02f, 0.06f, 0.8f};
    // The radius is 160 * 0.62, about 99, while a corner lies about 92 from the centre. The
    // corners therefore come close to the full edge colour, and the middles of the long sides, 45
    // away, get less than half of it.
    p.fillRect({0, 0, float(kW), float(kH)}, Fill::radial({kW / 2.f, kH / 2.f}, kH * 0.62f, dark, edge));
    return img;
}
}  // namespace

SpriteRef coldPanel() {
    return lazyPicture("temperature_cold", "temperature_cold", kBackdropW, kBackdropH, [] {
        return backdrop(Color{0.18f, 0.45f, 0.75f, 0.9f});
    });
}

SpriteRef hotPanel() {
    return lazyPicture("temperature_hot", "temperature_hot", kBackdropW, kBackdropH, [] {
        return backdrop(Color{0.85f, 0.3f, 0.08f, 0.92f});
    });
}

}  // namespace tasks::art
