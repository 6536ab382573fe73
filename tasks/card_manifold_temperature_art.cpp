/*
 * Paints the pictures of the card, manifold and temperature chores. A getter keeps its SpriteRef
 * in a function-local static, registers it with pf::scene_caches, and goes to lazyPicture when the
 * ref is empty; otherwise it returns the stored one. The callbacks make an Image, draw on it
 * through a Painter and return it. The layout constants come from the header, so a change there
 * moves the painted details as well as the picture's size.
 */
#include "tasks/card_manifold_temperature_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "platform/core/scene_caches.h"
#include "platform/render/paint.h"
#include "tasks/lazy_picture.h"

namespace tasks::art {

using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;
using ::art::detail::kInk;
using ::art::detail::textMask;

namespace {

// Places a text mask by its own measured size: a mask of 60 x 40 centred on (56, 52) is painted
// from (26, 32).
void centredText(Painter& p, const std::string& s, int size, Vec2 centre, const Fill& f) {
    Image m = textMask(s, size);
    // An empty mask has nothing to paint, so the picture simply goes without the text.
    if (m.empty()) return;
    p.fillMask(m, {centre.x - m.width / 2.f, centre.y - m.height / 2.f}, f);
}

// The inset runs from the rectangle's edges to the screw centres. The manifold plate {4, 4, 632,
// 552} with an inset of 18 gets them at x = 22 and 618, y = 22 and 538.
void screws(Painter& p, Rect r, float inset) {
    for (Vec2 c : {Vec2{r.x + inset, r.y + inset}, Vec2{r.x + r.w - inset, r.y + inset},
                   Vec2{r.x + inset, r.y + r.h - inset}, Vec2{r.x + r.w - inset, r.y + r.h - inset}}) {
        p.fillCircle(c, 6, Color::rgb(0x9aa3b8));
        // The slot reaches about 4.9 from the centre along the diagonal, which keeps it inside the
        // head's radius of 6.
        p.line({c.x - 3.5f, c.y - 3.5f}, {c.x + 3.5f, c.y + 3.5f}, 2, Color::rgb(0x4a5166));
    }
}

}  // namespace

SpriteRef crewCard() {
    static SpriteRef s;
    // The initialiser of a static runs once, so the ref is registered on the first call and not
    // again. The bool has no other use, hence maybe_unused.
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    // Tests the ref itself instead of building the picture in the static's initialiser, so a ref
    // that has become empty is filled again by the next call.
    if (s) return s;
    // This size and the size of the Image inside the callback are written out separately; keep the
    // two equal.
    s = lazyPicture("swipe_card", "swipe_card", static_cast<int>(kCardW), static_cast<int>(kCardH), [] {
        Image img(static_cast<int>(kCardW), static_cast<int>(kCardH));
        Painter p(img);
        Rect r{3, 3, kCardW - 6, kCardH - 6};
        p.fillRoundedRect(r, 16, Fill::linear({0, 0}, Color::rgb(0xf4f7ff), {0, kCardH}, Color::rgb(0xc9d3ea)));
        // A coloured band, the crew member's portrait, a chip and name lines.
        p.fillRoundedRect({3, 3, kCardW - 6, 38}, 16, Color::rgb(0x2a9d8f));
        // Covers the lower rounding of the band above, which leaves it round at the top and
        // straight at y = 41.
        p.fillRect({3, 26, kCardW - 6, 15}, Color::rgb(0x2a9d8f));
        p.fillRoundedRect({16, 12, 70, 8}, 4, Color{1, 1, 1, 0.7f});
        p.fillRoundedRect({18, 52, 84, 92}, 10, Color::rgb(0xdfe6f5));
        const Image& crew = ::art::crewPicture(Color::rgb(0xe63946));
        // Scales the portrait to a width of 76 without distorting it. The frame is stroked
        // afterwards so that it lies over the portrait's edges.
        p.drawImage(crew, {22, 56, 76, 76 * float(::art::kCrewH) / ::art::kCrewW});
        p.strokeRoundedRect({18, 52, 84, 92}, 10, 3, Color::rgb(0x8d99ae));
        p.fillRoundedRect({118, 58, 46, 34}, 7, Fill::linear({118, 58}, Color::rgb(0xffe08a), {164, 92}, Color::rgb(0xd4a017)));
        p.line({118, 75}, {164, 75}, 2, Color::rgb(0xa8790e));
        p.line({141, 58}, {141, 92}, 2, Color::rgb(0xa8790e));
        // Bars at y = 104, 118 and 132; the last is shortened to 70 so they read as lines of text.
        for (int i = 0; i < 3; ++i) p.fillRoundedRect({118, 104.f + i * 14, i == 2 ? 70.f : 112.f, 7}, 3.5f, Color::rgb(0x8d99ae));
        p.strokeRoundedRect(r, 16, 4, kInk);
        return img;
    });
    return s;
}

SpriteRef readerBack() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("reader_back", "reader_back", static_cast<int>(kReaderW), 56, [] {
        Image img(static_cast<int>(kReaderW), 56);
        Painter p(img);
        // Extends to y = 64 in a picture 56 high: the bottom rounding is cut away and the wall
        // seems to go on behind the reader's front.
        p.fillRoundedRect({24, 4, kReaderW - 48, 60}, 14, Fill::linear({0, 0}, Color::rgb(0x5b6478), {0, 56}, Color::rgb(0x2b3040)));
        p.strokeRoundedRect({24, 4, kReaderW - 48, 60}, 14, 4, kInk);
        // The dark inside of the slot.
        p.fillRect({40, 40, kReaderW - 80, 16}, Color::rgb(0x10131c));
        return img;
    });
    return s;
}

SpriteRef readerFront() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("reader_front", "reader_front", static_cast<int>(kReaderW), static_cast<int>(kReaderH), [] {
        Image img(static_cast<int>(kReaderW), static_cast<int>(kReaderH));
        Painter p(img);
        Rect body{4, 4, kReaderW - 8, kReaderH - 8};
        p.fillRoundedRect(body, 22, Fill::linear({0, 0}, Color::rgb(0x8e97ab), {0, kReaderH}, Color::rgb(0x4b5366)));
        p.fillRoundedRect({14, 10, kReaderW - 28, 30}, 14, Color{1, 1, 1, 0.16f});
        p.strokeRoundedRect(body, 22, 5, kInk);
        // The lip of the slot along the top edge.
        p.fillRect({36, 4, kReaderW - 72, 8}, Color::rgb(0x1a1e2a));
        // Direction arrows across the face, and the two status lamps.
        for (int i = 0; i < 4; ++i) {
            float x = 110 + i * 92.f, y = 104;
            // The six points go round a right-pointing arrow: the outer edge with its tip at x +
            // 26, then back along the inner edge with its notch at x + 14.
            std::vector<Vec2> chevron{{x, y - 22}, {x + 26, y}, {x, y + 22}, {x - 12, y + 22}, {x + 14, y}, {x - 12, y - 22}};
            p.fillPolygon(chevron, Color{0.55f, 1, 0.75f, 0.35f + 0.15f * i});
        }
        // The track of the progress bar (its fill and the lamps are the chore's).
        p.fillRoundedRect({kReaderBarX - 4, kReaderBarY - 4, kReaderBarW + 8, 22}, 11, Color::rgb(0x2b3040));
        // Painted after the body and its outline; an inset of 20 puts the screws at x = 24 and
        // 596, y = 24 and 176.
        screws(p, body, 20);
        return img;
    });
    return s;
}

SpriteRef walletBack() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("wallet_back", "wallet_back", static_cast<int>(kWalletW), static_cast<int>(kWalletH), [] {
        Image img(static_cast<int>(kWalletW), static_cast<int>(kWalletH));
        Painter p(img);
        p.fillRoundedRect({4, 4, kWalletW - 8, kWalletH - 8}, 26, Fill::linear({0, 0}, Color::rgb(0x7a4a2a), {0, kWalletH}, Color::rgb(0x4e2d18)));
        p.strokeRoundedRect({4, 4, kWalletW - 8, kWalletH - 8}, 26, 5, kInk);
        return img;
    });
    return s;
}

SpriteRef walletFront() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("wallet_front", "wallet_front", static_cast<int>(kWalletW), 130, [] {
        Image img(static_cast<int>(kWalletW), 130);
        Painter p(img);
        // The pocket's 122 is the picture's height of 130 less 4 at each end. The stitches below
        // start at x = 24 and repeat every 22, the last one running from 354 to 364, inside the
        // right edge at 376.
        p.fillRoundedRect({4, 4, kWalletW - 8, 122}, 22, Fill::linear({0, 0}, Color::rgb(0xa4683d), {0, 130}, Color::rgb(0x6d3f22)));
        // Stitches along the pocket's edge.
        for (float x = 24; x < kWalletW - 24; x += 22) p.line({x, 16}, {x + 10, 16}, 3, Color::rgb(0xf1c27d, 0.8f));
        p.strokeRoundedRect({4, 4, kWalletW - 8, 122}, 22, 5, kInk);
        return img;
    });
    return s;
}

// Returns the keycap for a zero-based index, with one cached ref per key. The number painted and
// the one in the name are index + 1, so index 0 gives "manifold_1" and a cap reading 1.
SpriteRef manifoldKey(int index) {
    static SpriteRef keys[10];
    [[maybe_unused]] static const bool keysScoped = pf::scene_caches::scope(keys);
    // Must come before the array access. An index outside 0 to 9 falls back to the first key: 12
    // returns the same ref as 0.
    if (index < 0 || index >= 10) index = 0;
    SpriteRef& s = keys[index];
    if (s) return s;
    const std::string name = "manifold_" + std::to_string(index + 1);
    // The index is captured by value, after the range check, so the callback does not depend on
    // this call's local variable.
    s = lazyPicture(name, name, static_cast<int>(kKeySize), static_cast<int>(kKeySize), [index] {
        Image img(static_cast<int>(kKeySize), static_cast<int>(kKeySize));
        Painter p(img);
        float k = kKeySize;
        // The darker base ends at y = 110 and the cap painted over it at y = 100, so a strip of 10
        // stays visible below as the key's side.
        p.fillRoundedRect({4, 10, k - 8, k - 12}, 20, Color::rgb(0x6b7280));
        p.fillRoundedRect({4, 4, k - 8, k - 16}, 20, Fill::linear({0, 4}, Color::rgb(0xffffff), {0, k - 12}, Color::rgb(0xd5dae3)));
        p.fillRoundedRect({16, 10, k - 32, 20}, 10, Color{1, 1, 1, 0.5f});
        p.strokeRoundedRect({4, 4, k - 8, k - 8}, 20, 4, kInk);
        // Raised by 4 to sit in the middle of the cap, which spans y = 4 to 100 and so has its
        // centre at 52, not at the picture's 56.
        centredText(p, std::to_string(index + 1), 54, {k / 2, k / 2 - 4}, Color::rgb(0x1c1f2e));
        return img;
    });
    return s;
}

SpriteRef manifoldBoard() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("manifold_board", "manifold_board", static_cast<int>(kManifoldW), static_cast<int>(kManifoldH), [] {
        Image img(static_cast<int>(kManifoldW), static_cast<int>(kManifoldH));
        Painter p(img);
        Rect plate{4, 4, kManifoldW - 8, kManifoldH - 8};
        // The plate has to be painted before the blend mode changes: Atop draws only where the
        // image already has coverage, so this shape becomes the mask for the pipes, gauges and
        // stripes.
        p.fillRoundedRect(plate, 24, Fill::linear({0, 0}, Color::rgb(0x3a4257), {0, kManifoldH}, Color::rgb(0x232838)));
        // Everything else stays on the plate.
        p.setBlend(pf::Blend::Atop);
        // Pipes behind the two rows of keys, a joint in every gap between keys.
        for (float y : {kManifoldH / 2 - kManifoldRowGap / 2, kManifoldH / 2 + kManifoldRowGap / 2}) {
            // The pipes lie at y = 160 and 400, half the row gap above and below the middle. They
            // run the full picture width, and the blend mode trims them to the plate.
            p.fillRect({0, y - 16, kManifoldW, 32}, Fill::linear({0, y - 16}, Color::rgb(0xc08a3e), {0, y + 16}, Color::rgb(0x7a5220)));
            for (int i = 0; i < 6; ++i) {
                // The half steps put joints midway between key centres, at x = 15, 137, 259, 381,
                // 503 and 625; the first and last flank the row's outer keys.
                float x = kManifoldW / 2 + (i - 2.5f) * kManifoldKeyStep;
                p.fillRoundedRect({x - 9, y - 24, 18, 48}, 4, Fill::linear({x - 9, 0}, Color::rgb(0xd9a45a), {x + 9, 0}, Color::rgb(0x8a5d24)));
            }
        }
        // Pressure gauges between the rows.
        for (int i = 0; i < 3; ++i) {
            // Gauge centres are x = 120, 320 and 520 at mid-height, between the two pipes.
            Vec2 c{kManifoldW / 2 + (i - 1) * 200.f, kManifoldH / 2};
            p.fillCircle(c, 30, Color::rgb(0x1a1e2a));
            p.fillCircle(c, 25, Fill::radial({c.x - 6, c.y - 6}, 30, Color::rgb(0xf4f7ff), Color::rgb(0xc9d3ea)));
            for (int k = 0; k < 7; ++k) {
                // Ticks stand every 40 degrees from 150 to 390. With y growing downwards that
                // sweeps from the lower left over the top to the lower right, and the last two, at
                // 350 and 390, are red.
                float a = (150 + k * 40) * pf::kDeg2Rad;
                p.line({c.x + std::cos(a) * 17, c.y + std::sin(a) * 17}, {c.x + std::cos(a) * 22, c.y + std::sin(a) * 22}, 2,
                       k > 4 ? Color::rgb(0xe63946) : Color::rgb(0x2b3040));
            }
            // The needles stand at 200, 255 and 310 degrees, so the gauges differ and stay short
            // of the red ticks.
            float needle = (200 + i * 55) * pf::kDeg2Rad;
            p.line(c, {c.x + std::cos(needle) * 19, c.y + std::sin(needle) * 19}, 3, Color::rgb(0xe63946));
            p.fillCircle(c, 4, Color::rgb(0x2b3040));
        }
        // Warning stripes along the bottom edge.
        for (float x = -20; x < kManifoldW; x += 40) {
            // A slanted stripe 20 wide, repeated every 40, which leaves equal gaps. The first
            // starts at x = -20 and the last reaches 660; what sticks out past the plate is
            // trimmed by the blend mode.
            std::vector<Vec2> stripe{{x, kManifoldH - 12}, {x + 20, kManifoldH - 34}, {x + 40, kManifoldH - 34}, {x + 20, kManifoldH - 12}};
            p.fillPolygon(stripe, Color::rgb(0xf2c94c, 0.8f));
        }
        // Back to normal blending, so that the outline and the screws are not limited to what is
        // already covered.
        p.setBlend(pf::Blend::Normal);
        p.strokeRoundedRect(plate, 24, 5, kInk);
        screws(p, plate, 18);
        return img;
    });
    return s;
}

SpriteRef thermometer() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("thermometer", "thermometer", static_cast<int>(kThermoW), static_cast<int>(kThermoH), [] {
        Image img(static_cast<int>(kThermoW), static_cast<int>(kThermoH));
        Painter p(img);
        float cx = kThermoW / 2;
        // Casing, the empty glass tube and bulb, and the scale on both sides; the liquid is
        // drawn over it by the chore (its level follows the reading).
        p.fillRoundedRect({10, 6, kThermoW - 20, kThermoH - 12}, 40, Fill::linear({0, 0}, Color::rgb(0x515a70), {kThermoW, 0}, Color::rgb(0x2b3040)));
        p.strokeRoundedRect({10, 6, kThermoW - 20, kThermoH - 12}, 40, 4, kInk);
        // The fill runs down to the bulb's centre so that tube and bulb join without a gap.
        p.fillCapsule({cx, 44}, {cx, kThermoBulbY}, 20, Color::rgb(0xe9f1ff, 0.9f));
        p.fillCircle({cx, kThermoBulbY}, 40, Color::rgb(0xe9f1ff, 0.9f));
        // The outline's straight sides stop at y = 414, just below the bulb's top at 410, instead
        // of following the fill down to the centre.
        p.strokeCapsule({cx, 44}, {cx, kThermoBulbY - 36}, 20, 3, kInk);
        p.strokeCircle({cx, kThermoBulbY}, 40, 3, kInk);
        for (int i = 0; i <= 10; ++i) {
            // Eleven marks, 34 apart: (396 - 56) / 10. Code that sets the liquid's level has to
            // use the same two scale constants to agree with them.
            float y = kThermoScaleTop + i * (kThermoScaleBottom - kThermoScaleTop) / 10.f;
            // The longer marks are the first, middle and last, at y = 56, 226 and 396.
            float len = i % 5 == 0 ? 22 : 12;
            p.line({cx + 26, y}, {cx + 26 + len, y}, 3, Color::rgb(0xdfe6f5));
            p.line({cx - 26, y}, {cx - 26 - len, y}, 3, Color::rgb(0xdfe6f5));
        }
        return img;
    });
    return s;
}

SpriteRef liquidColumn() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    // The closing 11 is the slice border and matches the corner radius painted below, so the
    // rounded ends keep their shape when the column is stretched.
    s = lazyPicture("thermometer_liquid", "thermometer_liquid", 24, 64, [] {
        Image img(24, 64);
        Painter p(img);
        // The shading goes from white to light grey across the width, so stretching the height
        // leaves it unchanged and a tint still shows.
        p.fillRoundedRect({1, 1, 22, 62}, 11, Fill::linear({0, 0}, Color::white(), {24, 0}, Color::rgb(0xd0d0d0)));
        // The highlight's sides and ends all lie within the 11 unit borders, so its width and its
        // rounded ends are not stretched.
        p.fillRoundedRect({5, 6, 5, 52}, 2.5f, Color{1, 1, 1, 0.6f});
        return img;
    }, 11);
    return s;
}

SpriteRef liquidBulb() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("thermometer_bulb", "thermometer_bulb", 64, 64, [] {
        Image img(64, 64);
        Painter p(img);
        // The gradient's centre is up and to the left of the circle's, which makes the bulb look
        // round; white and grey leave the hue to the tint.
        p.fillCircle({32, 32}, 31, Fill::radial({24, 24}, 40, Color::white(), Color::rgb(0xb8b8b8)));
        p.fillCircle({22, 22}, 7, Color{1, 1, 1, 0.7f});
        return img;
    });
    return s;
}

SpriteRef logDisplay() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (s) return s;
    s = lazyPicture("log_display", "log_display", static_cast<int>(kLogW), static_cast<int>(kLogH), [] {
        Image img(static_cast<int>(kLogW), static_cast<int>(kLogH));
        Painter p(img);
        p.fillRoundedRect({4, 4, kLogW - 8, kLogH - 8}, 18, Color::rgb(0x2b3040));
        p.strokeRoundedRect({4, 4, kLogW - 8, kLogH - 8}, 18, 4, kInk);
        // The screen spans 18 to 282 across and 18 to 152 down. The scan lines keep inside it: the
        // last starts at y = 148 and is 2 high.
        p.fillRoundedRect({18, 18, kLogW - 36, kLogH - 36}, 10, Fill::linear({0, 18}, Color::rgb(0x0f2a1d), {0, kLogH - 18}, Color::rgb(0x07160f)));
        // Faint scan lines over the screen.
        for (float y = 22; y < kLogH - 20; y += 6) p.fillRect({20, y, kLogW - 40, 2}, Color::rgb(0x3ddc84, 0.07f));
        return img;
    });
    return s;
}

namespace {
// Small on purpose of its content: a smooth gradient with no fine detail can be stretched over the
// screen.
constexpr int kBackdropW = 90, kBackdropH = 160;
// A screen-filling backdrop: the hub dimmed, with a glow creeping in from the edges.
Image backdrop(Color edge) {
    constexpr int kW = kBackdropW, kH = kBackdropH;
    Image img(kW, kH);
    Painter p(img);
    Color dark{0.01f, 0.02f, 0.06f, 0.8f};
    // The gradient's radius is 160 * 0.62 = 99.2 and a corner is about 92 from the centre, so the
    // edge colour is nearly reached in the corners and only about halfway at the middle of the
    // long sides.
    p.fillRect({0, 0, float(kW), float(kH)}, Fill::radial({kW / 2.f, kH / 2.f}, kH * 0.62f, dark, edge));
    return img;
}
}  // namespace

SpriteRef coldPanel() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    // Differs from the hot backdrop in its edge colour and its name; the name must stay distinct,
    // as the two share the same painting code.
    if (!s) s = lazyPicture("temperature_cold", "temperature_cold", kBackdropW, kBackdropH, [] { return backdrop(Color{0.18f, 0.45f, 0.75f, 0.9f}); });
    return s;
}

SpriteRef hotPanel() {
    static SpriteRef s;
    [[maybe_unused]] static const bool sScoped = pf::scene_caches::scope(s);
    if (!s) s = lazyPicture("temperature_hot", "temperature_hot", kBackdropW, kBackdropH, [] { return backdrop(Color{0.85f, 0.3f, 0.08f, 0.92f}); });
    return s;
}

}  // namespace tasks::art
