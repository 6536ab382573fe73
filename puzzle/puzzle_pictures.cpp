#include "puzzle/puzzle_pictures.h"

#include <algorithm>
#include <cmath>

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "platform/core/log.h"
#include "platform/render/paint.h"

namespace puzzle {

using art::detail::kInk;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

namespace {

constexpr float S = kPictureSize;

// A sky whose colour runs between four corners, with a nebula of two colours laid over it:
// no two parts of the frame share a colour, which is what lets a player place a piece.
struct Sky {
    Color topLeft, topRight, bottomLeft, bottomRight;
    Color nebulaA, nebulaB;
    uint32_t seed;
    float nebula = 0.5f;  // strength
};

void paintSky(Image& img, const Sky& s) {
    // The nebula's light is worked out on a coarse grid (noise is smooth) and sampled
    // bilinearly per pixel, added onto the four-corner gradient.
    constexpr int step = 6;
    const int gw = img.width / step + 2, gh = img.height / step + 2;
    std::vector<float> xs(gw), ys(gh), xs2(gw), dens(size_t(gw) * gh), hue(size_t(gw) * gh);
    for (int x = 0; x < gw; ++x) xs[x] = x / 14.f, xs2[x] = x / 9.f + 5;
    for (int y = 0; y < gh; ++y) ys[y] = y / 14.f;
    pf::fractalNoiseGrid(xs, ys, 4, s.seed, dens.data());
    pf::fractalNoiseGrid(xs2, ys, 3, s.seed + 7, hue.data());
    std::vector<float> light(size_t(gw) * gh * 3);
    for (size_t k = 0; k < dens.size(); ++k) {
        float a = pf::clamp01((dens[k] - 0.38f) * 2.4f) * s.nebula, m = pf::clamp01(hue[k]);
        light[k * 3 + 0] = pf::lerp(s.nebulaA.r, s.nebulaB.r, m) * a;
        light[k * 3 + 1] = pf::lerp(s.nebulaA.g, s.nebulaB.g, m) * a;
        light[k * 3 + 2] = pf::lerp(s.nebulaA.b, s.nebulaB.b, m) * a;
    }
    for (int y = 0; y < img.height; ++y) {
        float v = float(y) / (img.height - 1);
        Color left = pf::lerp(s.topLeft, s.bottomLeft, v), right = pf::lerp(s.topRight, s.bottomRight, v);
        float fy = float(y) / step;
        int y0 = std::min(int(fy), gh - 2);
        float ty = fy - y0;
        const float* row0 = &light[size_t(y0) * gw * 3];
        const float* row1 = row0 + size_t(gw) * 3;
        uint32_t* out = &img.at(0, y);
        for (int x = 0; x < img.width; ++x) {
            float u = float(x) / (img.width - 1);
            float fx = float(x) / step;
            int x0 = std::min(int(fx), gw - 2);
            float tx = fx - x0;
            float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
            const float* a = row0 + x0 * 3;
            const float* b = row1 + x0 * 3;
            float ch[3] = {left.r + (right.r - left.r) * u, left.g + (right.g - left.g) * u,
                           left.b + (right.b - left.b) * u};
            uint32_t px = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                float value = ch[c] + a[c] * w00 + a[c + 3] * w10 + b[c] * w01 + b[c + 3] * w11;
                px |= uint32_t(std::min(value, 1.f) * 255.f + 0.5f) << (8 * c);
            }
            out[x] = px;
        }
    }
}

// A lit sphere: light from the upper left, a dark side, a thin bright rim of atmosphere.
void planet(Painter& p, Vec2 c, float r, Color light, Color dark, Color rim = Color::white().withAlpha(0.5f)) {
    p.fillCircle(c, r + 5, Fill::radial(c, r + 5, rim, rim.withAlpha(0)));
    p.fillCircle(c, r, Fill::radial(c - Vec2{r * 0.45f, r * 0.45f}, r * 1.7f, pf::shade(light, 0.2f), dark));
}

// Bands across a planet, kept inside it.
void bands(Painter& p, Vec2 c, float r, Color band, int count, float tilt) {
    pf::Blend keep = p.blend();
    p.setBlend(pf::Blend::Atop);
    for (int i = 0; i < count; ++i) {
        float off = -r + (i + 0.5f) * 2 * r / count;
        float h = r * (0.08f + 0.05f * float((i * 7) % 3));
        p.fillEllipse(c + Vec2{off * std::sin(tilt * pf::kDeg2Rad), off * std::cos(tilt * pf::kDeg2Rad)}, {r * 1.2f, h},
                      band.withAlpha(0.35f + 0.1f * float(i % 2)), tilt);
    }
    p.setBlend(keep);
}

void crater(Painter& p, Vec2 c, Vec2 r, Color ground) {
    p.fillEllipse(c + Vec2{0, -2}, r + Vec2{4, 3}, pf::shade(ground, 0.18f));
    p.fillEllipse(c, r, pf::shade(ground, -0.32f));
    p.fillEllipse(c + Vec2{r.x * 0.15f, r.y * 0.2f}, r * 0.7f, pf::shade(ground, -0.2f));
}

// A crew member from the shared crew art; `height` in picture pixels, feet at `feet`.
void crew(Painter& p, Color body, Vec2 feet, float height, bool mirrored = false, int frame = -1) {
    const Image& fig = art::crewPicture(body, frame);
    float k = height / fig.height;
    float w = fig.width * k;
    float footY = art::kCrewFeetY * k;
    if (!mirrored) {
        p.drawImage(fig, {feet.x - w / 2, feet.y - footY, w, fig.height * k});
        return;
    }
    Image flipped(fig.width, fig.height);
    for (int y = 0; y < fig.height; ++y)
        for (int x = 0; x < fig.width; ++x) flipped.at(fig.width - 1 - x, y) = fig.at(x, y);
    p.drawImage(flipped, {feet.x - w / 2, feet.y - footY, w, fig.height * k});
}

// The crew's ship, nose to the right: a rounded hull with a window row, a cockpit dome, fins
// and a flame. `k` scales it (1: about 360 px long).
void ship(Painter& p, Vec2 at, float k, bool flame = true) {
    auto P = [&](float x, float y) { return at + Vec2{x * k, y * k}; };
    if (flame) {
        p.setBlend(pf::Blend::Add);
        p.fillEllipse(P(-200, 0), Vec2{90, 34} * k,
                      Fill::radial(P(-175, 0), 95 * k, Color::rgb(0xfff1a8), Color::rgb(0xff5a1f, 0)));
        p.fillEllipse(P(-178, 0), Vec2{44, 18} * k,
                      Fill::radial(P(-170, 0), 46 * k, Color::white(), Color::rgb(0xffd34d, 0)));
        p.setBlend(pf::Blend::Normal);
    }
    // Fins behind the hull.
    std::vector<Vec2> finTop{P(-120, -40), P(-170, -118), P(-110, -118), P(-40, -40)};
    std::vector<Vec2> finBottom{P(-120, 40), P(-170, 118), P(-110, 118), P(-40, 40)};
    art::detail::inkedPolygon(p, finTop,
                              Fill::linear(P(0, -118), Color::rgb(0xe2483d), P(0, -40), Color::rgb(0x9a2228)), 6 * k);
    art::detail::inkedPolygon(p, finBottom,
                              Fill::linear(P(0, 40), Color::rgb(0x9a2228), P(0, 118), Color::rgb(0xe2483d)), 6 * k);
    // Engine bell.
    art::detail::inkedRect(p, {P(-168, -34).x, P(-168, -34).y, 40 * k, 68 * k}, 10 * k,
                           Fill::linear(P(0, -34), Color::rgb(0x9aa3b8), P(0, 34), Color::rgb(0x4b5369)), 6 * k);
    // Hull.
    pf::PathBuilder hull;
    hull.moveTo(P(-140, -62)).lineTo(P(90, -62)).cubicTo(P(160, -62), P(200, -30), P(215, 0));
    hull.cubicTo(P(200, 30), P(160, 62), P(90, 62)).lineTo(P(-140, 62)).quadTo(P(-156, 0), P(-140, -62));
    art::detail::inkedPolygon(p, hull.points(),
                              Fill::linear(P(0, -62), Color::rgb(0xf2f5ff), P(0, 62), Color::rgb(0x8d97b5)), 7 * k);
    // A stripe and the window row.
    p.setBlend(pf::Blend::Atop);
    p.fillRect({P(-150, 14).x, P(-150, 14).y, 370 * k, 16 * k}, Color::rgb(0x2a6fdb));
    p.setBlend(pf::Blend::Normal);
    for (int i = 0; i < 4; ++i) {
        Vec2 c = P(-100 + i * 48, -18);
        art::detail::inkedCircle(
            p, c, 14 * k, Fill::radial(c - Vec2{4 * k, 4 * k}, 18 * k, Color::rgb(0xfff3b0), Color::rgb(0xe0a030)),
            5 * k);
    }
    // Cockpit.
    std::vector<Vec2> dome = art::detail::ellipseArc(P(130, -8), Vec2{52, 40} * k, 180, 360, 24);
    dome.push_back(P(182, 20));
    dome.push_back(P(78, 20));
    art::detail::inkedPolygon(
        p, dome, Fill::linear(P(130, -48), art::detail::kGlass, P(130, 20), art::detail::kGlassDark), 6 * k);
    p.fillEllipse(P(112, -22), Vec2{16, 8} * k, Color::white().withAlpha(0.75f), -25);
}

void asteroid(Painter& p, Vec2 c, float r, uint32_t seed, Color base) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 12; ++i) {
        float a = i * 30 * pf::kDeg2Rad;
        float rr = r * (0.78f + 0.35f * pf::valueNoise(float(i), 0.5f, seed));
        pts.push_back(c + Vec2{std::cos(a) * rr, std::sin(a) * rr});
    }
    art::detail::inkedPolygon(
        p, pts, Fill::radial(c - Vec2{r * 0.4f, r * 0.4f}, r * 1.6f, pf::shade(base, 0.25f), pf::shade(base, -0.4f)),
        std::max(2.f, r * 0.12f));
    p.fillCircle(c + Vec2{r * 0.2f, r * 0.15f}, r * 0.22f, pf::shade(base, -0.3f));
}

// 0. The bridge: crew at the controls below a big window onto a ringed planet.
Image paintBridge() {
    Image img(S, S);
    paintSky(img, {Color::rgb(0x10183a), Color::rgb(0x2a1750), Color::rgb(0x1a2a4a), Color::rgb(0x3a2040),
                   Color::rgb(0x3a6ff0), Color::rgb(0xc04ad0), 101, 0.45f});
    Painter p(img);
    pf::paintStars(p, {0, 0, S, S * 0.7f}, 140, 17);
    // The window: a big planet with rings and a moon.
    planet(p, {410, 190}, 120, Color::rgb(0xffb36b), Color::rgb(0x6b2448));
    bands(p, {410, 190}, 120, Color::rgb(0xfff0c8), 6, -18);
    p.strokeEllipse({410, 190}, {210, 44}, 14, Color::rgb(0xffe2a8, 0.8f), -18);
    planet(p, {150, 120}, 38, Color::rgb(0xd8e0f0), Color::rgb(0x4a5478));
    // Window frame: metal struts that cross the cuts.
    Color metal = Color::rgb(0x59627a), metalLight = Color::rgb(0x9aa3b8);
    p.fillRect({0, 0, S, 26}, Fill::linear({0, 0}, metalLight, {0, 26}, metal));
    for (float x : {0.f, 208.f, 416.f, 604.f})
        p.fillRect({x, 0, 26, 420}, Fill::linear({x, 0}, metalLight, {x + 26, 0}, metal));
    p.fillRect({0, 400, S, 34}, Fill::linear({0, 400}, metalLight, {0, 434}, metal));
    for (float x = 13; x < S; x += 52) p.fillCircle({x, 417}, 4, Color::rgb(0x2d3347));
    // Console: a slanted desk full of lamps and screens.
    std::vector<Vec2> desk{{0, 470}, {S, 470}, {S, S}, {0, S}};
    p.fillPolygon(desk, Fill::linear({0, 470}, Color::rgb(0x3b4766), {0, S}, Color::rgb(0x1b2133)));
    p.fillRect({0, 462, S, 14}, Color::rgb(0x8d97b5));
    const Color lamps[] = {Color::rgb(0xff5a5f), Color::rgb(0x5af07a), Color::rgb(0xffd34d), Color::rgb(0x4fc3ff)};
    for (int i = 0; i < 18; ++i) {
        Vec2 c{22.f + i * 34.f, 500.f + 14.f * float(i % 3)};
        p.fillCircle(c, 9, lamps[(i * 5) % 4]);
        p.fillCircle(c - Vec2{3, 3}, 3, Color::white().withAlpha(0.7f));
    }
    for (int i = 0; i < 3; ++i) {
        Rect r{40.f + i * 210.f, 555, 130, 56};
        p.fillRoundedRect(r, 8, Color::rgb(0x0c2a33));
        for (int k = 0; k < 5; ++k)
            p.line({r.x + 10, r.y + 12 + k * 8.f}, {r.x + 30 + float((k * 37 + i * 23) % 90), r.y + 12 + k * 8.f}, 3,
                   Color::rgb(0x5af0c0, 0.8f));
    }
    // The crew at the desk.
    crew(p, Color::rgb(0xe2483d), {120, 520}, 230);
    crew(p, Color::rgb(0x38fedc), {520, 525}, 215, true);
    crew(p, Color::rgb(0xf5f557), {318, 500}, 150);
    return img;
}

// 1. The ship in flight past a blue planet and a comet.
Image paintShip() {
    Image img(S, S);
    paintSky(img, {Color::rgb(0x07152e), Color::rgb(0x1d0c38), Color::rgb(0x0a3040), Color::rgb(0x301038),
                   Color::rgb(0x12a3a8), Color::rgb(0x7a3fc4), 202, 0.6f});
    Painter p(img);
    pf::paintStars(p, {0, 0, S, S}, 220, 29);
    planet(p, {90, 560}, 210, Color::rgb(0x4fa8ff), Color::rgb(0x10204a), Color::rgb(0x9be7ff, 0.6f));
    p.setBlend(pf::Blend::Atop);
    for (int i = 0; i < 7; ++i)
        p.fillEllipse({float(-40 + i * 50), float(420 + (i * 53) % 200)}, {60, 18}, Color::white().withAlpha(0.45f),
                      -10);
    p.fillEllipse({130, 520}, {70, 40}, Color::rgb(0x3fae5a, 0.8f), 20);
    p.fillEllipse({20, 640}, {80, 50}, Color::rgb(0x3fae5a, 0.8f), -15);
    p.setBlend(pf::Blend::Normal);
    // A comet from the top right.
    p.setBlend(pf::Blend::Add);
    for (int i = 0; i < 12; ++i) {
        float t = i / 11.f;
        p.fillCircle({560 - 180 * t, 70 + 90 * t}, 16 - 12 * t, Color::rgb(0x9be7ff, 0.35f * (1 - t)));
    }
    p.setBlend(pf::Blend::Normal);
    p.fillCircle({560, 70}, 13, Color::white());
    planet(p, {520, 500}, 46, Color::rgb(0xff9f68), Color::rgb(0x7a2a30));
    ship(p, {330, 300}, 1.1f);
    // A small crew member waving from the cockpit glass.
    crew(p, Color::rgb(0xff8c1a), {470, 300}, 60);
    return img;
}

// 2. A planet system: sun, ringed giant, moons and an asteroid belt across the frame.
Image paintPlanets() {
    Image img(S, S);
    paintSky(img, {Color::rgb(0x3a1208), Color::rgb(0x140a2a), Color::rgb(0x0a1430), Color::rgb(0x061026),
                   Color::rgb(0xe2483d), Color::rgb(0x2a6fdb), 303, 0.5f});
    Painter p(img);
    pf::paintStars(p, {0, 0, S, S}, 200, 41);
    // The sun's glow in the top left corner.
    p.setBlend(pf::Blend::Add);
    p.fillCircle({40, 40}, 260, Fill::radial({40, 40}, 260, Color::rgb(0xffb347, 0.8f), Color::rgb(0xff5a1f, 0)));
    p.setBlend(pf::Blend::Normal);
    p.fillCircle({40, 40}, 95, Fill::radial({30, 30}, 100, Color::rgb(0xfff7c2), Color::rgb(0xffa62b)));
    // The giant with its rings: back half, sphere, front half.
    Vec2 g{380, 360};
    p.strokeEllipse(g, {250, 62}, 22, Color::rgb(0xc9a7ff, 0.55f), 22);
    planet(p, g, 150, Color::rgb(0xb98cff), Color::rgb(0x2a1050));
    bands(p, g, 150, Color::rgb(0xffe0f0), 7, 22);
    auto front = art::detail::ellipseArc({0, 0}, {250, 62}, 0, 180, 40);
    for (auto& v : front) {
        float a = 22 * pf::kDeg2Rad;
        v = g + Vec2{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
    }
    p.polyline(front, 22, Color::rgb(0xe8d8ff, 0.8f));
    p.polyline(front, 6, Color::rgb(0x8a5ad0, 0.8f));
    // Moons.
    planet(p, {110, 300}, 44, Color::rgb(0x9be7c4), Color::rgb(0x1d4f53));
    planet(p, {560, 110}, 30, Color::rgb(0xcfd6e6), Color::rgb(0x3a4058));
    crater(p, {548, 104}, {7, 5}, Color::rgb(0xaab2c8));
    // The belt, bottom left to right.
    for (int i = 0; i < 26; ++i) {
        float t = i / 25.f;
        Vec2 c{-10 + 660 * t, 610 - 140 * t + 30 * std::sin(t * 17)};
        asteroid(p, c, 8 + float((i * 37) % 15), 500 + i, Color::rgb(i % 3 ? 0x9a7b5a : 0x7a6a6a));
    }
    // A crew member drifting past on a jet pack.
    crew(p, Color::rgb(0x50ef39), {160, 560}, 120, true);
    return img;
}

// 3. Landed: a crew member plants a flag beside the ship on a red desert world.
Image paintLanding() {
    Image img(S, S);
    paintSky(img, {Color::rgb(0x1a0a30), Color::rgb(0x0a1a3a), Color::rgb(0x7a2a40), Color::rgb(0xc0503a),
                   Color::rgb(0x7a3fc4), Color::rgb(0xff9f68), 404, 0.35f});
    Painter p(img);
    pf::paintStars(p, {0, 0, S, S * 0.55f}, 150, 53);
    planet(p, {470, 130}, 90, Color::rgb(0x6ad0ff), Color::rgb(0x123a6a), Color::rgb(0xbff0ff, 0.6f));
    p.setBlend(pf::Blend::Atop);
    p.fillEllipse({450, 110}, {60, 22}, Color::rgb(0x3fae5a, 0.8f), 10);
    p.fillEllipse({500, 170}, {40, 16}, Color::white().withAlpha(0.5f), -8);
    p.setBlend(pf::Blend::Normal);
    planet(p, {120, 80}, 26, Color::rgb(0xffd6a5), Color::rgb(0x7a4a2a));
    // Far hills, then the ground.
    pf::PathBuilder hills;
    hills.moveTo({0, 360});
    for (int i = 0; i <= 12; ++i)
        hills.lineTo({i * S / 12, 360 - 40 * pf::valueNoise(i * 0.9f, 1, 9) - 10 * float(i % 2)});
    hills.lineTo({S, S}).lineTo({0, S});
    p.fillPolygon(hills.points(), Fill::linear({0, 300}, Color::rgb(0x9a3b2a), {0, 420}, Color::rgb(0x6a2220)));
    Color ground = Color::rgb(0xd8683a);
    pf::PathBuilder land;
    land.moveTo({0, 420}).cubicTo({200, 380}, {420, 450}, {S, 400}).lineTo({S, S}).lineTo({0, S});
    // The ground darkens into the distance and reddens to the right, so no two stretches match.
    p.fillPolygon(land.points(), Fill::custom([ground](Vec2 q) {
                      Color near = pf::lerp(ground, Color::rgb(0xa8402a), pf::clamp01(q.x / S));
                      return pf::lerp(near, Color::rgb(0x6a2a30),
                                      pf::clamp01((q.y - 400) / 230) * (0.4f + 0.5f * q.x / S));
                  }));
    // A ridge of stones on the right.
    for (int i = 0; i < 7; ++i)
        asteroid(p, {430.f + i * 30.f, 600.f - float((i * 23) % 40)}, 10.f + float((i * 7) % 9), 900 + i,
                 Color::rgb(0x7a3a2a));
    crater(p, {90, 560}, {60, 18}, Color::rgb(0xc05a30));
    crater(p, {330, 600}, {40, 12}, Color::rgb(0xb04a2a));
    crater(p, {560, 540}, {50, 15}, Color::rgb(0xc05a30));
    for (int i = 0; i < 40; ++i) {
        Vec2 c{float((i * 97) % 630), 440.f + float((i * 61) % 180)};
        p.fillCircle(c, 2.f + float(i % 4), Color::rgb(0x6a2a1a, 0.7f));
    }
    // The ship on its legs, nose up.
    // The ship on its legs.
    for (float dir : {-1.f, 1.f}) {
        Vec2 hip{470 + dir * 45, 400}, foot{470 + dir * 95, 488};
        p.line(hip, foot, 12, kInk);
        p.line(hip, foot, 6, Color::rgb(0x9aa3b8));
        p.fillEllipse(foot + Vec2{0, 4}, {20, 7}, kInk);
    }
    ship(p, {470, 380}, 0.55f, false);
    // The flag and the crew member beside it.
    p.line({250, 300}, {250, 505}, 8, Color::rgb(0xcfd6e6));
    std::vector<Vec2> flag{{254, 300}, {350, 318}, {254, 352}};
    art::detail::inkedPolygon(p, flag, Fill::linear({254, 300}, Color::rgb(0x38fedc), {350, 340}, Color::rgb(0x1d9f8a)),
                              5);
    crew(p, Color::rgb(0xf5f557), {170, 520}, 200);
    crew(p, Color::rgb(0xff63d4), {330, 560}, 120, true);
    return img;
}

// 4. A spacewalk: a crew member on a tether fixes the hull above a cloudy planet.
Image paintSpacewalk() {
    Image img(S, S);
    paintSky(img, {Color::rgb(0x050a1a), Color::rgb(0x101a3a), Color::rgb(0x0a2a30), Color::rgb(0x203a5a),
                   Color::rgb(0x3546a8), Color::rgb(0x12a3a8), 505, 0.65f});
    Painter p(img);
    pf::paintStars(p, {0, 0, S, S}, 180, 67);
    // The planet's limb across the bottom.
    Vec2 pc{315, 1020};
    p.fillCircle(pc, 560, Fill::radial(pc, 560, Color::rgb(0x9be7ff, 0.5f), Color::rgb(0x9be7ff, 0)));
    p.fillCircle(pc, 540, Fill::radial(pc - Vec2{0, 300}, 700, Color::rgb(0x4fa8ff), Color::rgb(0x0a1a4a)));
    p.setBlend(pf::Blend::Atop);
    for (int i = 0; i < 9; ++i)
        p.fillEllipse({float(20 + i * 75), float(520 + (i * 41) % 90)}, {55, 14}, Color::white().withAlpha(0.55f), -6);
    p.fillEllipse({200, 600}, {90, 40}, Color::rgb(0x3fae5a, 0.7f), 5);
    p.fillEllipse({500, 620}, {70, 30}, Color::rgb(0xc2a060, 0.7f), -5);
    p.setBlend(pf::Blend::Normal);
    // The ship's hull along the top left, with a hatch.
    std::vector<Vec2> hull{{0, 0}, {360, 0}, {300, 120}, {0, 170}};
    art::detail::inkedPolygon(p, hull, Fill::linear({0, 0}, Color::rgb(0xcfd6e6), {0, 170}, Color::rgb(0x6d7a99)), 7);
    for (int i = 0; i < 6; ++i) p.line({float(i * 60), 0}, {float(i * 50), 150.f - i * 6.f}, 3, Color::rgb(0x59627a));
    p.fillRoundedRect({70, 60, 90, 70}, 12, kInk);
    p.fillRoundedRect({78, 68, 74, 54}, 8, Fill::linear({0, 68}, Color::rgb(0xffd34d), {0, 122}, Color::rgb(0xe08a12)));
    // The tether: a sagging cord from the hatch to the crew member.
    pf::PathBuilder cord;
    cord.moveTo({115, 125}).cubicTo({160, 330}, {330, 200}, {400, 300});
    p.polyline(cord.points(), 7, kInk);
    p.polyline(cord.points(), 3, Color::rgb(0xffd34d));
    crew(p, Color::rgb(0xffffff), {430, 420}, 210, true);
    // A panel drifting free, and a wrench.
    art::detail::inkedRect(p, {500, 120, 90, 60}, 6,
                           Fill::linear({500, 120}, Color::rgb(0x4fc3ff), {590, 180}, Color::rgb(0x2a55d0)), 5);
    p.line({520, 135}, {570, 165}, 3, Color::white().withAlpha(0.6f));
    // A satellite drifting by on the left, its panels across the cut.
    p.line({40, 285}, {200, 285}, 5, Color::rgb(0x9aa3b8));
    for (float x : {40.f, 200.f}) {
        Rect r{x - 38, 265, 76, 40};
        art::detail::inkedRect(
            p, r, 4, Fill::linear({r.x, r.y}, Color::rgb(0x2a55d0), {r.x + r.w, r.y + r.h}, Color::rgb(0x12a3a8)), 4);
        for (int k = 1; k < 4; ++k)
            p.line({r.x + k * 19, r.y + 3}, {r.x + k * 19, r.y + r.h - 3}, 2, Color::rgb(0x9be7ff, 0.7f));
    }
    art::detail::inkedCircle(p, {120, 285}, 26,
                             Fill::radial({112, 277}, 34, Color::rgb(0xffe98a), Color::rgb(0xc08a20)), 5);
    p.line({120, 259}, {132, 225}, 4, Color::rgb(0xcfd6e6));
    p.fillCircle({133, 222}, 6, Color::rgb(0xff5a5f));
    // A meteor shower down the right side.
    p.setBlend(pf::Blend::Add);
    for (int i = 0; i < 4; ++i) {
        Vec2 head{float(560 + 20 * (i % 2)), float(230 + i * 70)};
        p.line(head, head + Vec2{-70, -35}, 5, Color::rgb(0x9be7ff, 0.35f));
        p.fillCircle(head, 5, Color::rgb(0xffffff, 0.9f));
    }
    p.setBlend(pf::Blend::Normal);
    asteroid(p, {80, 430}, 22, 71, Color::rgb(0x8a7a6a));
    asteroid(p, {300, 470}, 14, 72, Color::rgb(0x7a6a6a));
    p.line({210, 400}, {260, 360}, 10, Color::rgb(0x9aa3b8));
    p.fillCircle({262, 358}, 12, Color::rgb(0x9aa3b8));
    p.fillCircle({266, 352}, 6, Color::rgb(0x0a1a3a));
    return img;
}

// 5. The canteen: the crew around the table with the big red button, windows behind them.
Image paintCanteen() {
    Image img(S, S);
    // The back wall through which space shows, then the floor.
    paintSky(img, {Color::rgb(0x14203a), Color::rgb(0x221638), Color::rgb(0x0c1a2e), Color::rgb(0x1e1230),
                   Color::rgb(0x2a6fdb), Color::rgb(0xe2483d), 606, 0.5f});
    Painter p(img);
    pf::paintStars(p, {0, 0, S, 250}, 90, 83);
    planet(p, {500, 110}, 60, Color::rgb(0x9be7c4), Color::rgb(0x1d4f53));
    // Window frames across the wall.
    Color wall = Color::rgb(0x59627a), wallLight = Color::rgb(0x8d97b5);
    p.fillRect({0, 0, S, 20}, Fill::linear({0, 0}, wallLight, {0, 20}, wall));
    for (float x : {-10.f, 150.f, 310.f, 470.f, 620.f})
        p.fillRect({x, 0, 20, 250}, Fill::linear({x, 0}, wallLight, {x + 20, 0}, wall));
    p.fillRect({0, 230, S, 40}, Fill::linear({0, 230}, wallLight, {0, 270}, Color::rgb(0x3b4766)));
    // The floor: plates in a lit gradient, warm near the lamp, cool at the edges.
    std::vector<Vec2> floor{{0, 270}, {S, 270}, {S, S}, {0, S}};
    p.fillPolygon(floor, Fill::radial({315, 470}, 420, Color::rgb(0x7a86a8), Color::rgb(0x1e2438)));
    p.setBlend(pf::Blend::Atop);
    for (int i = 0; i < 8; ++i) {
        float y = 290.f + i * i * 6.f + i * 14.f;
        p.line({0, y}, {S, y}, 2, Color::rgb(0x141a2a, 0.5f));
    }
    for (int i = -6; i <= 6; ++i) p.line({315.f + i * 24.f, 270}, {315.f + i * 95.f, S}, 2, Color::rgb(0x141a2a, 0.5f));
    p.setBlend(pf::Blend::Normal);
    // Crew behind the table, the table, then crew in front.
    crew(p, Color::rgb(0x2a55d0), {150, 420}, 170);
    crew(p, Color::rgb(0xff8c1a), {315, 395}, 150);
    crew(p, Color::rgb(0x7a3fc4), {480, 420}, 170, true);
    p.fillEllipse({315, 478}, {230, 70}, Color::rgb(0x000000, 0.35f));
    p.fillRect({290, 440, 50, 60}, Fill::linear({290, 0}, Color::rgb(0x8d97b5), {340, 0}, Color::rgb(0x3b4766)));
    art::detail::inkedEllipse(p, {315, 430}, {220, 62},
                              Fill::linear({0, 370}, Color::rgb(0xe6ecff), {0, 492}, Color::rgb(0x9aa3b8)), 7);
    // The button on its stand.
    art::detail::inkedEllipse(p, {315, 420}, {62, 22},
                              Fill::linear({0, 398}, Color::rgb(0x9aa3b8), {0, 442}, Color::rgb(0x4b5369)), 5);
    art::detail::inkedEllipse(p, {315, 404}, {44, 18},
                              Fill::radial({300, 396}, 50, Color::rgb(0xff8a80), Color::rgb(0xb81d24)), 5);
    p.fillEllipse({302, 398}, {14, 5}, Color::white().withAlpha(0.7f), -10);
    // Trays and cups on the table.
    art::detail::inkedRect(p, {150, 418, 70, 26}, 6, Color::rgb(0x4fc3ff), 4);
    art::detail::inkedRect(p, {420, 422, 60, 24}, 6, Color::rgb(0x5af07a), 4);
    art::detail::inkedRect(p, {235, 440, 22, 28}, 4, Color::rgb(0xffd34d), 3);
    art::detail::inkedRect(p, {380, 446, 22, 28}, 4, Color::rgb(0xff63d4), 3);
    crew(p, Color::rgb(0xe2483d), {110, 610}, 160, true);
    crew(p, Color::rgb(0x38fedc), {520, 615}, 160);
    return img;
}

struct Entry {
    const char* name;
    Image (*paint)();
};
const Entry kPictures[] = {
    {"Bridge", paintBridge},   {"Ship", paintShip},           {"Planets", paintPlanets},
    {"Landing", paintLanding}, {"Spacewalk", paintSpacewalk}, {"Canteen", paintCanteen},
};
constexpr int kCount = static_cast<int>(sizeof(kPictures) / sizeof(kPictures[0]));

}  // namespace

const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& e : kPictures) out.push_back(e.name);
        return out;
    }();
    return names;
}

Image paintPicture(int index) { return kPictures[std::clamp(index, 0, kCount - 1)].paint(); }

Album::Album() {
    for (int p = 0; p < kCount; ++p) {
        for (int i = 0; i < 9; ++i) {
            auto s = std::make_shared<pf::Sprite>();
            s->name = std::string(kPictures[p].name) + "." + std::to_string(i);
            s->rect = {float(i % 3) * kPieceSize, float(i / 3) * kPieceSize, float(kPieceSize), float(kPieceSize)};
            m_pieces.push_back(std::move(s));
        }
        auto whole = std::make_shared<pf::Sprite>();
        whole->name = kPictures[p].name;
        m_wholes.push_back(std::move(whole));
    }
}

pf::SpriteRef Album::whole(int p) const {
    if (p < 0 || p >= count()) return nullptr;
    return m_wholes[p];
}

bool Album::painted(int p) const { return p >= 0 && p < count() && m_wholes[p]->texture != nullptr; }

void Album::prepare(int p) {
    if (p < 0 || p >= count()) {
        pf::log::warning("Puzzle album: no picture " + std::to_string(p));
        return;
    }
    if (painted(p)) return;
    // Painted when first drawn and kept in the disk cache under the picture's name: a later
    // deal of the same picture, in this run or another, reads it back.
    const std::string name = std::string("puzzle-") + kPictures[p].name;
    auto texture =
        art::detail::lazySprite(name, name, kPictureSize, kPictureSize, [p] { return paintPicture(p); })->texture;
    for (int i = 0; i < 9; ++i) m_pieces[size_t(p) * 9 + i]->texture = texture;
    m_wholes[p]->texture = texture;
}

}  // namespace puzzle

namespace puzzle {

pf::SpriteRef selectionRing() {
    // Shared by every tile; painted once, then read from the disk cache on later visits.
    return art::detail::cachedSprite("puzzle-select-ring", "puzzle-select-ring", kRingSize, kRingSize, [](Painter& p) {
        const float m = kRingMargin;
        const Rect edge{m - 2, m - 2, kPieceSize + 4.f, kPieceSize + 4.f};
        // Soft outer glow in a few widening strokes, then a bright core line.
        for (int i = 2; i >= 1; --i) p.strokeRoundedRect(edge, 14, 8.f * i, Color::rgb(0xffd34d, 0.3f));
        p.strokeRoundedRect(edge, 12, 9, Color::rgb(0xffc21a));
        p.strokeRoundedRect(edge, 12, 3, Color::rgb(0xfff6c8));
    });
}

}  // namespace puzzle
