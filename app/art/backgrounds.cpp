#include <map>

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
    {Color::rgb(0x0b0d2a), Color::rgb(0x2a1050), Color::rgb(0x6a2cc9), Color::rgb(0x2a6fdb), Color::rgb(0xff9f68),
     Color::rgb(0x8c2f5a), {600, 1120}, 230, true},
    {Color::rgb(0x021a26), Color::rgb(0x08334a), Color::rgb(0x12a3a8), Color::rgb(0x2a6fdb), Color::rgb(0x9be7c4),
     Color::rgb(0x1d6f73), {110, 1040}, 170, false},
    {Color::rgb(0x1a0610), Color::rgb(0x4a1222), Color::rgb(0xe2483d), Color::rgb(0xf2a541), Color::rgb(0xffd6a5),
     Color::rgb(0x9a3b2a), {620, 200}, 120, true},
    {Color::rgb(0x05060d), Color::rgb(0x161b33), Color::rgb(0x3546a8), Color::rgb(0x7a3fc4), Color::rgb(0xcfd6e6),
     Color::rgb(0x59627a), {560, 260}, 90, false},
};

}  // namespace

Image detail::paintBackground(int variant) {
    variant = std::clamp(variant, 0, kBackgroundVariants - 1);
    const Theme& t = kThemes[variant];
    constexpr int W = 720, H = 1280;
    Image img(W, H);
    // The gradient is written directly, row by row: no blending needed for the base.
    for (int y = 0; y < H; ++y) {
        uint32_t px = pf::packRGBA(lerp(t.top, t.bottom, float(y) / (H - 1)));
        std::fill(img.pixels.begin() + size_t(y) * W, img.pixels.begin() + size_t(y + 1) * W, px);
    }
    // Nebula at quarter size, scaled up: noise is smooth, so nothing is lost.
    Image neb(W / 4, H / 4);
    for (int y = 0; y < neb.height; ++y)
        for (int x = 0; x < neb.width; ++x) {
            float n = pf::fractalNoise(x / 38.f, y / 38.f, 4, 11 + variant);
            float m = pf::fractalNoise(x / 20.f + 7, y / 20.f, 3, 23 + variant);
            float band = std::exp(-std::pow((y - neb.height * (0.35f + 0.1f * variant) - (x - neb.width / 2) * 0.6f) / 70.f, 2));
            float a = pf::clamp01((n - 0.42f) * 2.2f) * (0.35f + 0.65f * band) * 0.55f;
            neb.at(x, y) = pf::packRGBA(pf::mix(t.nebulaA, t.nebulaB, m).withAlpha(a));
        }
    Painter p(img);
    p.setBlend(pf::Blend::Add);
    p.drawImage(neb, {0, 0, float(W), float(H)});
    p.setBlend(pf::Blend::Normal);
    paintStars(p, {0, 0, float(W), float(H)}, 260, 97 + variant, 2.4f);
    // Planet: lit from the upper left, a glow halo and, for some, a ring.
    Vec2 c = t.planetAt;
    float r = t.planetR;
    p.fillCircle(c, r * 1.25f, Fill::radial(c, r * 1.25f, t.planet.withAlpha(0.25f), t.planet.withAlpha(0)));
    if (t.ring) p.strokeEllipse(c, {r * 1.7f, r * 0.38f}, r * 0.1f, pf::shade(t.planet, 0.3f).withAlpha(0.5f), -15);
    Image planet(W, H);
    Painter pp(planet);
    pp.fillCircle(c, r, Fill::radial({c.x - r * 0.4f, c.y - r * 0.4f}, r * 1.6f, pf::shade(t.planet, 0.2f), t.planetDark));
    pp.setBlend(pf::Blend::Atop);
    for (int i = 0; i < 5; ++i)
        pp.fillEllipse({c.x, c.y - r * 0.6f + i * r * 0.3f}, {r * 1.2f, r * 0.07f}, t.planetDark.withAlpha(0.18f), -15);
    pp.fillCircle({c.x + r * 0.35f, c.y + r * 0.35f}, r * 1.0f, Color{0, 0, 0, 0.35f});
    over(img, planet);
    if (t.ring) {
        // Front half of the ring passes over the planet.
        Image ring(W, H);
        Painter pr(ring);
        pr.strokeEllipse(c, {r * 1.7f, r * 0.38f}, r * 0.1f, pf::shade(t.planet, 0.3f).withAlpha(0.8f), -15);
        pr.setBlend(pf::Blend::Erase);
        pr.fillEllipse({c.x, c.y - r * 0.05f}, {r * 2, r * 0.45f}, Color::white(), -15);
        pr.fillRect({c.x - r * 2.f, c.y - r * 2, r * 4, r * 1.95f}, Color::white());
        over(img, ring);
    }
    return img;
}

SpriteRef spaceBackground(int variant) {
    static std::map<int, SpriteRef> cache;
    if (variant < 0 || variant >= kBackgroundVariants) {
        pf::log::warning("art: no background variant " + std::to_string(variant) + ", using the menu's");
        variant = 0;
    }
    auto& slot = cache[variant];
    if (!slot) slot = makeSprite("space_" + std::to_string(variant), paintBackground(variant));
    return slot;
}

SpriteRef titleLogo() {
    static SpriteRef logo;
    if (!logo) logo = makeSprite("title_logo", detail::paintTitleLogo());
    return logo;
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
        stampAround(p, m, {at.x, at.y + 8}, 9, 24, Color::black(), 0.25f);
        stampAround(p, m, at, 8, 24, kInk);
        p.fillMask(m, at, Fill::linear({0, at.y + m.height * 0.2f}, w.top, {0, at.y + m.height * 0.85f}, w.bottom));
        // Gloss on the upper half of the letters.
        Image gloss(W, H);
        Painter pg(gloss);
        pg.fillMask(m, at, Color{1, 1, 1, 0.35f});
        pg.setBlend(pf::Blend::Erase);
        pg.fillRect({0, at.y + m.height * 0.45f, float(W), float(H)}, Color::white());
        over(img, gloss);
    }
    // A small crew peeks from the corner of the title.
    p.drawImage(crewPicture(crewColors()[0].color), {520, 150, kCrewW * 0.38f, kCrewH * 0.38f});
    return img;
}

}  // namespace art
