#include "match3/match3_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "app/art/art_common.h"
#include "platform/core/log.h"
#include "platform/render/paint.h"

namespace match3::art {

namespace {

using ::art::detail::kInk;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Vec2;

constexpr int kTilePx = 160;
constexpr float kTilePpu = kTilePx / kTileWorld;
constexpr float kPi = 3.14159265f;
constexpr float kInkW = 7;
const Color kWhite = Color::white();
const Color kGlass = Color::rgb(0x9fe3ff);

// Painted when first drawn and kept in the disk cache under its name, which must therefore
// name everything the painting depends on; later visits read it back instead. While a scene
// holds it, every call returns the same sprite.
pf::SpriteRef sprite(const std::string& name, int w, int h, std::function<Image()> paint, float ppu = kTilePpu) {
    return ::art::detail::cachedSprite(name, name, w, h, std::move(paint), {0.5f, 0.5f}, ppu);
}
pf::SpriteRef sprite(const std::string& name, int w, int h, ::art::detail::Painting paint, float ppu = kTilePpu) {
    return ::art::detail::cachedSprite(name, name, w, h, std::move(paint), {0.5f, 0.5f}, ppu);
}

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float turnDeg = -90) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 ? inner : outer;
        float a = (turnDeg + 180.f * i / points) * pf::kDeg2Rad;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// A crew member seen from the side: body, backpack, legs and a wide visor.
void paintCrew(Painter& p) {
    Fill body = Fill::linear({0, 40}, kWhite, {0, 130}, Color::rgb(0xd8dce8));
    p.fillRoundedRect({44, 58, 24, 52}, 9, kInk);  // backpack outline
    p.fillRoundedRect({48, 62, 18, 44}, 6, Color::rgb(0xc9cede));
    p.fillRoundedRect({58, 34, 56, 88}, 27, kInk);  // body outline
    p.fillRoundedRect({62, 38, 48, 80}, 23, body);
    p.fillRoundedRect({62, 104, 20, 24}, 6, kInk);  // legs
    p.fillRoundedRect({90, 104, 20, 24}, 6, kInk);
    p.fillRoundedRect({65, 104, 14, 20}, 4, body);
    p.fillRoundedRect({93, 104, 14, 20}, 4, body);
    p.fillRect({62, 100, 48, 6}, body);
    ::art::detail::inkedEllipse(p, {97, 60}, {20, 13}, Fill::linear({0, 48}, kGlass, {0, 72}, Color::rgb(0x3f7fa6)), 6);
    p.fillEllipse({102, 55}, {7, 3.5f}, Color(1, 1, 1, 0.85f));
}

void paintStar(Painter& p) {
    auto pts = starPoints({80, 84}, 50, 22, 5);
    ::art::detail::inkedPolygon(p, pts, Fill::radial({80, 80}, 52, kWhite, Color::rgb(0xe6e6e6)), kInkW);
    p.fillCircle({68, 70}, 5, Color(1, 1, 1, 0.9f));
}

// A ringed planet: the back of the ring, the ball, then the front of the ring over it.
void paintPlanet(Painter& p) {
    Vec2 c{80, 80};
    p.strokeEllipse(c, {58, 17}, 14, kInk, -18);
    p.strokeEllipse(c, {58, 17}, 6, kWhite, -18);
    ::art::detail::inkedCircle(p, c, 31, Fill::radial({70, 68}, 40, kWhite, Color::rgb(0xd0d4e2)), kInkW);
    p.fillEllipse({80, 84}, {26, 5}, Color::rgb(0xb8bdd0), -18);  // a band across the ball
    // The front half of the ring crosses the ball's lower half.
    std::vector<Vec2> front;
    for (int i = 0; i <= 24; ++i) {
        float a = (180.f * i / 24) * pf::kDeg2Rad;
        float ex = 58 * std::cos(a), ey = 17 * std::sin(a);
        float r = -18 * pf::kDeg2Rad;
        front.push_back({c.x + ex * std::cos(r) - ey * std::sin(r), c.y + ex * std::sin(r) + ey * std::cos(r)});
    }
    p.strokePolygon(front, 14, kInk, false);
    p.strokePolygon(front, 6, kWhite, false);
    p.fillCircle({69, 68}, 6, Color(1, 1, 1, 0.9f));
}

// A cut gem: a crown and a point, with facets in lighter and darker whites.
void paintGem(Painter& p) {
    std::vector<Vec2> outline{{48, 56}, {64, 36}, {96, 36}, {112, 56}, {80, 124}};
    ::art::detail::inkedPolygon(p, outline, kWhite, kInkW);
    std::vector<Vec2> left{{52, 58}, {80, 58}, {80, 118}};
    std::vector<Vec2> right{{80, 58}, {108, 58}, {80, 118}};
    p.fillPolygon(left, Color::rgb(0xe2e6f0));
    p.fillPolygon(right, Color::rgb(0xc2c8da));
    std::vector<Vec2> crownMid{{70, 40}, {90, 40}, {96, 56}, {64, 56}};
    p.fillPolygon(crownMid, Color::rgb(0xf4f6fb));
    p.line({50, 57}, {110, 57}, 4, kInk);
    p.line({80, 58}, {80, 118}, 3, Color(0.11f, 0.12f, 0.18f, 0.5f));
    p.fillCircle({66, 47}, 4, kWhite);
}

// A helmet with its visor: the crew's own gear.
void paintHelmet(Painter& p) {
    ::art::detail::inkedCircle(p, {80, 80}, 46, Fill::radial({66, 62}, 60, kWhite, Color::rgb(0xcfd3e0)), kInkW);
    ::art::detail::inkedRect(p, {46, 62, 68, 38}, 18, Fill::linear({0, 62}, kGlass, {0, 100}, Color::rgb(0x2f6f96)), 6);
    p.fillRoundedRect({56, 68, 22, 8}, 4, Color(1, 1, 1, 0.85f));
    p.fillRoundedRect({64, 116, 32, 10}, 4, kInk);  // the neck ring
}

// A crescent moon: a disc with a second, offset disc cut out of it.
void paintMoon(Painter& p) {
    Image layer(kTilePx, kTilePx);
    Painter m(layer);
    m.fillCircle({80, 80}, 50, kInk);
    m.fillCircle({80, 80}, 44, Fill::radial({70, 70}, 50, kWhite, Color::rgb(0xd6d9e6)));
    m.setBlend(pf::Blend::Erase);
    m.fillCircle({104, 64}, 38, kWhite);
    m.setBlend(pf::Blend::Normal);
    // Ink again along the cut edge, kept inside the remaining crescent.
    Image edge(kTilePx, kTilePx);
    Painter e(edge);
    e.strokeCircle({104, 64}, 38, 12, kInk);
    ::art::detail::clipTo(edge, layer);
    ::art::detail::over(layer, edge);
    m.fillCircle({60, 102}, 5, Color::rgb(0xb8bdd0));
    m.fillCircle({50, 78}, 4, Color::rgb(0xb8bdd0));
    ::art::detail::over(p.image(), layer);
}

Image paintSymbol(int i) {
    Image img(kTilePx, kTilePx);
    Painter p(img);
    switch (i) {
        case 0: paintCrew(p); break;
        case 1: paintStar(p); break;
        case 2: paintPlanet(p); break;
        case 3: paintGem(p); break;
        case 4: paintHelmet(p); break;
        default: paintMoon(p); break;
    }
    return img;
}

}  // namespace

const std::vector<TileKind>& tileKinds() {
    // Okabe and Ito's palette: apart in hue and in lightness.
    static const std::vector<TileKind> kinds{
        {"crew", Color::rgb(0xe4632a)},    // vermillion
        {"star", Color::rgb(0xf0e442)},    // yellow
        {"planet", Color::rgb(0x56b4e9)},  // sky blue
        {"gem", Color::rgb(0x11a77d)},     // bluish green
        {"helmet", Color::rgb(0xd384b6)},  // reddish purple
        {"moon", Color::rgb(0x1f6fc0)},    // blue
    };
    return kinds;
}

pf::SpriteRef tileBody() {
    return sprite("match3-tile", kTilePx, kTilePx, [](Painter& p) {
        pf::Rect r{4, 4, kTilePx - 8.f, kTilePx - 8.f};
        p.fillRoundedRect(r, 34, kInk);
        p.fillRoundedRect({9, 9, kTilePx - 18.f, kTilePx - 18.f}, 29,
                          Fill::linear({0, 9}, Color::rgb(0xffffff), {0, kTilePx - 9.f}, Color::rgb(0xa9adb8)));
        // Bevel: a bright upper lip and a darker lower edge.
        p.fillRoundedRect({20, 16, kTilePx - 40.f, 40}, 18, Color(1, 1, 1, 0.45f));
        p.strokeRoundedRect({13, 13, kTilePx - 26.f, kTilePx - 26.f}, 25, 4, Color(0, 0, 0, 0.12f));
    });
}

pf::SpriteRef tileSymbol(int i) {
    int n = static_cast<int>(tileKinds().size());
    if (i < 0 || i >= n) {
        pf::log::warning("match3 art: no tile symbol " + std::to_string(i) + "; using the first");
        i = 0;
    }
    return sprite(std::string("match3-symbol-") + tileKinds()[i].name, kTilePx, kTilePx,
                  [i] { return paintSymbol(i); });
}

pf::SpriteRef tileHighlight() {
    constexpr int px = 200;
    return sprite("match3-highlight", px, px, [](Painter& p) {
        const Color gold = Color::rgb(0xffd23f);
        p.strokeRoundedRect({8, 8, px - 16.f, px - 16.f}, 46, 16, gold.withAlpha(0.35f));  // soft glow
        p.strokeRoundedRect({15, 15, px - 30.f, px - 30.f}, 40, 12, gold);
        p.strokeRoundedRect({15, 15, px - 30.f, px - 30.f}, 40, 4, Color::white());
        // Corner sparks.
        for (Vec2 c : {Vec2{26, 26}, Vec2{px - 26.f, 26}, Vec2{26, px - 26.f}, Vec2{px - 26.f, px - 26.f}})
            ::art::detail::inkedPolygon(p, starPoints(c, 19, 6, 4, 0), Color::white(), 3);
    });
}

pf::SpriteRef clearBurst() {
    constexpr int px = 200;
    return sprite("match3-burst", px, px, [](Painter& p) {
        Vec2 c{px / 2.f, px / 2.f};
        p.fillCircle(c, 60, Fill::radial(c, 60, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0)));
        for (int i = 0; i < 8; ++i) {
            float a = (i * 45.f + 22.5f) * pf::kDeg2Rad;
            Vec2 at{c.x + 70 * std::cos(a), c.y + 70 * std::sin(a)};
            float r = i % 2 ? 12.f : 17.f;
            p.fillPolygon(starPoints(at, r, r * 0.3f, 4, i * 45.f + 22.5f), Color::white());
        }
    });
}

pf::SpriteRef boardFrame(int width, int height) {
    constexpr float ppu = 100;
    constexpr float pad = 8;
    const int w = static_cast<int>(width * ppu + 2 * pad), h = static_cast<int>(height * ppu + 2 * pad);
    return sprite(
        "match3-board-" + std::to_string(width) + "x" + std::to_string(height), w, h,
        [width, height, w, h](Painter& p) {
            p.fillRoundedRect({0, 0, float(w), float(h)}, 22, Color::rgb(0x0c1230, 0.82f));
            p.strokeRoundedRect({1.5f, 1.5f, w - 3.f, h - 3.f}, 21, 3, Color::rgb(0x5d7cff, 0.9f));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    pf::Rect cell{pad + x * ppu + 4, pad + y * ppu + 4, ppu - 8, ppu - 8};
                    Color c = (x + y) % 2 ? Color::rgb(0x1a2350, 0.9f) : Color::rgb(0x202b5e, 0.9f);
                    p.fillRoundedRect(cell, 16, c);
                }
        },
        ppu);
}

}  // namespace match3::art
