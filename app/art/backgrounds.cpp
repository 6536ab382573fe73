#include <map>
#include <vector>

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

struct Theme {
    Color top, bottom, nebulaA, nebulaB, planet, planetDark;
    Vec2 planetAt;
    float planetR;
    bool ring;
};

const Theme kThemes[kBackgroundVariants] = {
    {Color::rgb(0x0b0d2a),
     Color::rgb(0x2a1050),
     Color::rgb(0x6a2cc9),
     Color::rgb(0x2a6fdb),
     Color::rgb(0xff9f68),
     Color::rgb(0x8c2f5a),
     {600, 1120},
     230,
     true},
    {Color::rgb(0x021a26),
     Color::rgb(0x08334a),
     Color::rgb(0x12a3a8),
     Color::rgb(0x2a6fdb),
     Color::rgb(0x9be7c4),
     Color::rgb(0x1d6f73),
     {110, 1040},
     170,
     false},
    {Color::rgb(0x1a0610),
     Color::rgb(0x4a1222),
     Color::rgb(0xe2483d),
     Color::rgb(0xf2a541),
     Color::rgb(0xffd6a5),
     Color::rgb(0x9a3b2a),
     {620, 200},
     120,
     true},
    {Color::rgb(0x05060d),
     Color::rgb(0x161b33),
     Color::rgb(0x3546a8),
     Color::rgb(0x7a3fc4),
     Color::rgb(0xcfd6e6),
     Color::rgb(0x59627a),
     {560, 260},
     90,
     false},
};

}  // namespace

// The backgrounds are smooth (gradient, nebula, planet shading), so they may be painted
// smaller than the canvas (kBackgroundScale) and drawn stretched; the painter's transform keeps
// every figure below in canvas coordinates whatever the scale. The nebula comes from a coarse
// noise grid mixed straight into the gradient, and the planet and ring layers are only as big
// as their boxes: no full-canvas temporaries.
Image detail::paintBackground(int variant) {
    variant = std::clamp(variant, 0, kBackgroundVariants - 1);
    const Theme& t = kThemes[variant];
    constexpr float W = kBackgroundW, H = kBackgroundH;
    constexpr float k = 1.f / kBackgroundScale;
    constexpr int w = kBackgroundW / kBackgroundScale, h = kBackgroundH / kBackgroundScale;
    Image img(w, h);
    // Nebula on a coarse grid (noise is smooth, so nothing is lost), kept as premultiplied
    // light in 0..255: it is added onto the gradient, as an Add blend over an opaque base does.
    constexpr int nw = kBackgroundW / 4, nh = kBackgroundH / 4;
    std::vector<float> neb(size_t(nw) * nh * 3);
    std::vector<float> xs(nw), ys(nh), xs2(nw), ys2(nh), dens(size_t(nw) * nh), hue(size_t(nw) * nh);
    for (int x = 0; x < nw; ++x) xs[x] = x / 38.f, xs2[x] = x / 20.f + 7;
    for (int y = 0; y < nh; ++y) ys[y] = y / 38.f, ys2[y] = y / 20.f;
    pf::fractalNoiseGrid(xs, ys, 4, 11 + variant, dens.data());
    pf::fractalNoiseGrid(xs2, ys2, 3, 23 + variant, hue.data());
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            float n = dens[size_t(y) * nw + x], m = hue[size_t(y) * nw + x];
            float d = (y - nh * (0.35f + 0.1f * variant) - (x - nw / 2) * 0.6f) / 70.f;
            float band = std::exp(-d * d);
            float a = pf::clamp01((n - 0.42f) * 2.2f) * (0.35f + 0.65f * band) * 0.55f;
            Color c = pf::mix(t.nebulaA, t.nebulaB, m);
            float* o = &neb[(size_t(y) * nw + x) * 3];
            o[0] = c.r * a * 255.f, o[1] = c.g * a * 255.f, o[2] = c.b * a * 255.f;
        }
    // Gradient plus nebula in one pass, the nebula sampled bilinearly (edges clamped).
    constexpr float toNeb = float(nw) / w;
    std::vector<int> col0(w), col1(w);
    std::vector<float> colF(w);
    for (int x = 0; x < w; ++x) {
        float u = std::clamp((x + 0.5f) * toNeb - 0.5f, 0.f, float(nw - 1));
        col0[x] = int(u), col1[x] = std::min(nw - 1, int(u) + 1), colF[x] = u - int(u);
    }
    std::vector<float> mid(size_t(nw) * 3);
    for (int y = 0; y < h; ++y) {
        Color g = lerp(t.top, t.bottom, float(y) / (h - 1));
        float base[3] = {g.r * 255.f, g.g * 255.f, g.b * 255.f};
        float v = std::clamp((y + 0.5f) * toNeb - 0.5f, 0.f, float(nh - 1));
        int r0 = int(v), r1 = std::min(nh - 1, r0 + 1);
        float fv = v - r0;
        const float *top = &neb[size_t(r0) * nw * 3], *bot = &neb[size_t(r1) * nw * 3];
        for (int i = 0; i < nw * 3; ++i) mid[i] = top[i] + (bot[i] - top[i]) * fv;
        uint32_t* row = &img.pixels[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            const float *a = &mid[size_t(col0[x]) * 3], *b = &mid[size_t(col1[x]) * 3];
            float fu = colF[x];
            uint32_t px = 0xff000000u;
            for (int ch = 0; ch < 3; ++ch) {
                float c = base[ch] + a[ch] + (b[ch] - a[ch]) * fu;
                px |= uint32_t(std::min(255.f, c) + 0.5f) << (8 * ch);
            }
            row[x] = px;
        }
    }
    Painter p(img);
    p.setTransform({0, 0}, {k, k});
    paintStars(p, {0, 0, W, H}, 260, 97 + variant, 2.4f);
    // Planet: lit from the upper left, a glow halo and, for some, a ring.
    Vec2 c = t.planetAt;
    float r = t.planetR;
    p.fillCircle(c, r * 1.25f, Fill::radial(c, r * 1.25f, t.planet.withAlpha(0.25f), t.planet.withAlpha(0)));
    if (t.ring) p.strokeEllipse(c, {r * 1.7f, r * 0.38f}, r * 0.1f, pf::shade(t.planet, 0.3f).withAlpha(0.5f), -15);
    // The planet and the ring's front are layers of their own, each only as big as its box.
    auto layer = [&](Rect box, auto&& paint) {
        int x0 = std::max(0, int(std::floor(box.x * k)) - 1), y0 = std::max(0, int(std::floor(box.y * k)) - 1);
        int x1 = std::min(w, int(std::ceil((box.x + box.w) * k)) + 1);
        int y1 = std::min(h, int(std::ceil((box.y + box.h) * k)) + 1);
        if (x0 >= x1 || y0 >= y1) return;
        Image l(x1 - x0, y1 - y0);
        Painter lp(l);
        lp.setTransform({-float(x0), -float(y0)}, {k, k});
        paint(lp);
        Painter(img).drawImage(l, {float(x0), float(y0), float(l.width), float(l.height)});
    };
    layer({c.x - r, c.y - r, 2 * r, 2 * r}, [&](Painter& pp) {
        pp.fillCircle(
            c, r, Fill::radial({c.x - r * 0.4f, c.y - r * 0.4f}, r * 1.6f, pf::shade(t.planet, 0.2f), t.planetDark));
        pp.setBlend(pf::Blend::Atop);
        for (int i = 0; i < 5; ++i)
            pp.fillEllipse({c.x, c.y - r * 0.6f + i * r * 0.3f}, {r * 1.2f, r * 0.07f}, t.planetDark.withAlpha(0.18f),
                           -15);
        pp.fillCircle({c.x + r * 0.35f, c.y + r * 0.35f}, r * 1.0f, Color{0, 0, 0, 0.35f});
    });
    if (t.ring) {
        // Front half of the ring passes over the planet: everything above its middle is cut.
        layer({c.x - r * 1.85f, c.y - r * 0.05f, r * 3.7f, r * 0.75f}, [&](Painter& pr) {
            pr.strokeEllipse(c, {r * 1.7f, r * 0.38f}, r * 0.1f, pf::shade(t.planet, 0.3f).withAlpha(0.8f), -15);
            pr.setBlend(pf::Blend::Erase);
            pr.fillEllipse({c.x, c.y - r * 0.05f}, {r * 2, r * 0.45f}, Color::white(), -15);
            pr.fillRect({c.x - r * 2.f, c.y - r * 2, r * 4, r * 1.95f}, Color::white());
        });
    }
    return img;
}

SpriteRef spaceBackground(int variant) {
    static SpriteCache<int> cache;
    if (variant < 0 || variant >= kBackgroundVariants) {
        pf::log::warning("art: no background variant " + std::to_string(variant) + ", using the menu's");
        variant = 0;
    }
    // Fewer pixels per unit: the half-size picture covers the same world and screen size.
    return cache.get(variant, [variant] {
        const std::string name = "space_" + std::to_string(variant);
        return lazySprite(
            name, name, kBackgroundW / kBackgroundScale, kBackgroundH / kBackgroundScale,
            [variant] { return paintBackground(variant); }, {0.5f, 0.5f}, 100.f / kBackgroundScale);
    });
}

SpriteRef titleLogo() {
    static SpriteCache<int> cache;
    return cache.get(
        0, [] { return lazySprite("title_logo", "title_logo", 640, 300, [] { return detail::paintTitleLogo(); }); });
}

Image detail::paintTitleLogo() {
    constexpr int W = 640, H = 300;
    Image img(W, H);
    Painter p(img);
    struct Word {
        const char* text;
        int size;
        float y;
        Color top, bottom;
    };
    const Word words[] = {{"CREW", 128, 10, Color::rgb(0xfff3b0), Color::rgb(0xf4a300)},
                          {"ARCADE", 92, 150, Color::rgb(0x9be7ff), Color::rgb(0x3a86ff)}};
    for (const Word& w : words) {
        Image m = textMask(w.text, w.size);
        if (m.empty()) continue;
        Vec2 at{(W - m.width) / 2.f, w.y};
        // Thick ink rim by stamping the glyphs around a circle, then a drop shadow.
        const Stamping rims[] = {{{0, 8}, 9, 24, Color::black(), 0.25f}, {{0, 0}, 8, 24, kInk}};
        stampAround(p, m, at, rims);
        p.fillMask(m, at, Fill::linear({0, at.y + m.height * 0.2f}, w.top, {0, at.y + m.height * 0.85f}, w.bottom));
        // Gloss on the upper part of the letters: the mask's rows above the cut (the row the
        // cut crosses in part), painted straight on.
        const float oy = std::round(at.y), cut = at.y + m.height * 0.45f;
        Image gloss(m.width, std::clamp(int(std::ceil(cut - oy)), 0, m.height));
        for (int y = 0; y < gloss.height; ++y) {
            float keep = std::clamp(cut - (oy + y), 0.f, 1.f);
            for (int x = 0; x < m.width; ++x) {
                uint32_t a = m.pixels[size_t(y) * m.width + x] >> 24;
                gloss.pixels[size_t(y) * m.width + x] = uint32_t(a * keep + 0.5f) << 24 | 0xffffffu;
            }
        }
        p.fillMask(gloss, at, Color{1, 1, 1, 0.35f});
    }
    // A small crew peeks from the corner of the title.
    p.drawImage(crewPicture(crewColors()[0].color), {520, 150, kCrewW * 0.38f, kCrewH * 0.38f});
    return img;
}

}  // namespace art
