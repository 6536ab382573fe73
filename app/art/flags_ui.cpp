/*
 * Paints small flags and the panel and button pictures of the interface, and wraps them in
 * sprites. Requests go through a cache local to the function asked: flags are keyed by index,
 * panels and buttons by their two colours reduced to 8 bits per channel. On a miss the code makes
 * a sprite with a unique name and a callback that paints it; panels and buttons also get their
 * border widths before the cache receives them.
 */
#include <map>
#include <tuple>

#include "app/art/art_common.h"
#include "platform/core/log.h"

namespace art {
using namespace detail;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

namespace {

constexpr int kFlagW = 96, kFlagH = 64;

Image flagPicture(int index) {
    Image img(kFlagW, kFlagH);
    Painter p(img);
    const float w = kFlagW, h = kFlagH;
    if (index == 0) {
        p.fillRect({0, 0, w, h / 3}, Color::white());
        p.fillRect({0, h / 3, w, h / 3}, Color::rgb(0x0039a6));
        // The stripe starts at 42.67 and is one unit taller than a third, so it runs past the
        // bottom edge at 64 and rounding cannot leave a gap there.
        p.fillRect({0, 2 * h / 3, w, h / 3 + 1}, Color::rgb(0xd52b1e));
    } else if (index == 1) {
        Color blue = Color::rgb(0x012169), red = Color::rgb(0xc8102e);
        p.fillRect({0, 0, w, h}, blue);
        p.line({0, 0}, {w, h}, 13, Color::white());
        p.line({w, 0}, {0, h}, 13, Color::white());
        // The thin red diagonals sit off-centre, each on its own side of the white band.
        p.line({0, -2}, {w / 2, h / 2 - 2}, 4, red);
        p.line({w / 2, h / 2 + 2}, {w, h + 2}, 4, red);
        p.line({w, 2}, {w / 2 + 2, h / 2}, 4, red);
        p.line({0, h + 2}, {w / 2 - 2, h / 2 + 2}, 4, red);
        // The cross goes over the diagonals and hides their meeting point. White 20 wide under red
        // 12 leaves a white edge of 4 on both sides.
        p.fillRect({w / 2 - 10, 0, 20, h}, Color::white());
        p.fillRect({0, h / 2 - 10, w, 20}, Color::white());
        p.fillRect({w / 2 - 6, 0, 12, h}, red);
        p.fillRect({0, h / 2 - 6, w, 12}, red);
    } else {
        p.fillRect({0, 0, w, h}, Color::rgb(0xaa151b));
        p.fillRect({0, h / 4, w, h / 2}, Color::rgb(0xf1bf00));
    }
    // Soft light from the top and a thin dark rim, then the rounded corners.
    p.fillRect({0, 0, w, h}, Fill::linear({0, 0}, Color{1, 1, 1, 0.22f}, {0, h}, Color{0, 0, 0, 0.12f}));
    Image mask(kFlagW, kFlagH);
    Painter(mask).fillRoundedRect({0, 0, w, h}, 10, Color::white());
    // Clip before drawing the rim. The rim is 2 wide on a box inset by 1, so its outer edge has
    // radius 9 + 1 = 10 and matches the mask.
    clipTo(img, mask);
    p.strokeRoundedRect({1, 1, w - 2, h - 2}, 9, 2, Color{0, 0, 0, 0.35f});
    return img;
}

}  // namespace

// Clamps without a warning, whereas flag() logs and falls back to the first: index 5 gives picture
// 2 here but picture 0 there.
Image detail::paintFlag(int index) { return flagPicture(std::clamp(index, 0, 2)); }

SpriteRef flag(int index) {
    static SpriteCache<int> flags;
    if (index < 0 || index > 2) {
        pf::log::warning("art: no flag " + std::to_string(index) + ", showing the first");
        index = 0;
    }
    return flags.get(index, [index] {
        const std::string name = "flag_" + std::to_string(index);
        return lazySprite(name, name, kFlagW, kFlagH, [index] { return flagPicture(index); });
    });
}

namespace {
using ColorKey = std::tuple<int, int, int, int, int, int, int, int>;
ColorKey key(Color a, Color b) {
    // Rounds to the nearest step, so 0.5 becomes 128. Colours that round alike share one sprite,
    // painted with the colours of the first request.
    auto q = [](float v) { return int(v * 255 + 0.5f); };
    return {q(a.r), q(a.g), q(a.b), q(a.a), q(b.r), q(b.g), q(b.b), q(b.a)};
}

std::string keyName(const char* what, const ColorKey& k) {
    auto [a, b, c, d, e, f, g, h] = k;
    char buf[96];
    // Channels within 0 to 255 take two hex digits each: a white fill with a black border, both
    // opaque, gives "panel_ffffffff_000000ff".
    std::snprintf(buf, sizeof buf, "%s_%02x%02x%02x%02x_%02x%02x%02x%02x", what, a, b, c, d, e, f, g, h);
    return buf;
}

Image panelPicture(Color fill, Color border) {
    constexpr int kSize = 96;
    Image img(kSize, kSize);
    Painter p(img);
    // An inset of 3 holds the outer half (2.5) of the 5-wide border inside the image.
    Rect r{3, 3, kSize - 6.f, kSize - 6.f};
    p.fillRoundedRect(r, 26, fill);
    p.fillRoundedRect({8, 8, kSize - 16.f, 30}, 20, Color{1, 1, 1, 0.06f});
    p.strokeRoundedRect(r, 26, 5, border);
    return img;
}

Image buttonPicture(Color top, Color bottom) {
    constexpr int kW = 128, kH = 104;
    Image img(kW, kH);
    Painter p(img);
    // A darker lip under the face makes it read as pressable.
    p.fillRoundedRect({3, 9, kW - 6.f, kH - 12.f}, 30, pf::shade(bottom, -0.35f));
    // The face ends at y = 93 and the lip at 101, so 8 units of lip show below. The outline
    // encloses both.
    p.fillRoundedRect({3, 3, kW - 6.f, kH - 14.f}, 30, Fill::linear({0, 3}, top, {0, kH - 11.f}, bottom));
    p.fillRoundedRect({14, 9, kW - 28.f, 26}, 13, Color{1, 1, 1, 0.25f});
    p.strokeRoundedRect({3, 3, kW - 6.f, kH - 6.f}, 30, 4, kInk);
    return img;
}

}  // namespace

SpriteRef roundedPanel(Color fill, Color border) {
    static SpriteCache<ColorKey> cache;
    const ColorKey k = key(fill, border);
    return cache.get(k, [&] {
        // The paint callback copies the colours because it may run after this call has ended.
        auto s =
            lazySprite("panel", keyName("panel", k), 96, 96, [fill, border] { return panelPicture(fill, border); });
        // The rounded corners end 29 units in (3 + 26), so a border of 36 contains them whole.
        for (float& b : s->border) b = 36;
        return s;
    });
}

SpriteRef button(Color top, Color bottom) {
    static SpriteCache<ColorKey> cache;
    const ColorKey k = key(top, bottom);
    return cache.get(k, [&] {
        auto s =
            lazySprite("button", keyName("button", k), 128, 104, [top, bottom] { return buttonPicture(top, bottom); });
        // The outline's corners take 33 units (3 + 30); keep all four borders above that if the
        // radius changes.
        s->border[0] = s->border[2] = 40;
        s->border[1] = 36;
        s->border[3] = 40;
        return s;
    });
}

}  // namespace art
