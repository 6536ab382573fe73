/*
 * Paints the mode's pictures in code and hands them out as sprites and textures. Each public
 * getter names a key, a pixel size, a scale and a painter; these pass through lazy, which defers
 * the painting, while sprites also go through kept, which looks them up by key first. The hull and
 * space pictures repeat without a seam because their noise wraps at the picture's width and
 * whatever lies across an edge is drawn on the opposite side too. A painter's picture size must
 * match the size its getter passes.
 */
#include "tunnel/tunnel_art.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/art/art_common.h"
#include "platform/render/paint.h"

namespace Corvane::art {

namespace {

using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Vec2;

// Mixes a lattice point and a seed into 32 bits. The arithmetic is unsigned, so overflow simply
// wraps, and equal inputs give equal values, which makes each picture come out the same whenever
// it is painted.
uint32_t hash2(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Value noise whose lattice repeats every `period` cells: sampled over [0, period) it tiles.
float periodicNoise(float x, float y, int period, uint32_t seed) {
    // Floor, not a plain cast, so that a negative coordinate belongs to the cell on its left:
    // -0.25 gives cell -1 and fraction 0.75, where a cast would give cell 0 and a negative
    // fraction.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto v = [&](int ix, int iy) {
        // The remainder keeps the sign of its left operand, so the period is added before the
        // second one. With period 8, -1 becomes 7 and 8 becomes 0, which joins the last cell to
        // the first.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        return (hash2(ix, iy, seed) & 0xffff) / 65535.f;
    };
    // Smoothed weights have zero slope at 0 and 1, so neighbouring cells meet without a visible
    // crease.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = pf::lerp(v(x0, y0), v(x0 + 1, y0), sx);
    float b = pf::lerp(v(x0, y0 + 1), v(x0 + 1, y0 + 1), sx);
    return pf::lerp(a, b, sy);
}

// Octaves of periodic noise over a square picture of `size` pixels, tiling at its edges.
float tiledFractal(float px, float py, int size, int baseCells, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int cells = baseCells;
    // Cells double while amplitude halves. The cell count stays a whole number and is also the
    // noise's period, so every octave closes exactly at the picture's edge. From 8 base cells,
    // three octaves use 8, 16 and 32 cells with weights 0.5, 0.25 and 0.125.
    for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
        sum += amp * periodicNoise(px * cells / size, py * cells / size, cells, seed + o * 101u);
        norm += amp;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result in 0 to 1 for any
    // octave count of at least one.
    return sum / norm;
}

// Pictures are painted on first draw and kept in the disk cache under their key, which names
// every parameter of the painting; later visits read them back instead of painting.
pf::SpriteRef lazy(const std::string& name, const std::string& key, int size, float ppu, Image (*paint)(int), int arg) {
    // The closure copies the painter pointer and its argument, so it can still run after this call
    // has returned.
    return ::art::detail::lazySprite(
        name, "tunnel-" + key, size, size, [paint, arg] { return paint(arg); }, {0.5f, 0.5f}, ppu);
}
// The same, returned again while a scene holds it.
pf::SpriteRef kept(const std::string& name, const std::string& key, int size, float ppu, Image (*paint)(int), int arg) {
    return ::art::detail::cachedSprite("tunnel-" + key, [&] { return lazy(name, key, size, ppu, paint, arg); });
}

// Draws `fn` at the spot and at its copies one picture away, so shapes near an edge wrap.
template <class Fn>
void wrapped(int size, Vec2 at, float reach, Fn fn) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // Nine candidate positions, of which only those touching the picture are drawn. In a
            // 256 picture, a shape at x = 2 with reach 5 is also drawn at 258, where its left part
            // fills the right edge; the copy at -254 is skipped.
            Vec2 p{at.x + dx * size, at.y + dy * size};
            if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > size || p.y - reach > size) continue;
            fn(p);
        }
}

// Works from the plates up: details next, seams over them, and grime last so that it dulls
// everything alike. The unnamed argument is there to fit the painter signature that lazy expects.
Image paintHull(int) {
    constexpr int N = 256;
    Image img(N, N);
    Painter p(img);
    const std::array<Color, 4> shades{Color::rgb(0x3a4866), Color::rgb(0x34415e), Color::rgb(0x37456a),
                                      Color::rgb(0x303c58)};
    // Four plates, each with a soft vertical sheen, a bevel and rivets.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            pf::Rect r{i * 128.f, j * 128.f, 128, 128};
            Color base = shades[j * 2 + i];
            p.fillRect(
                r, Fill::linear({r.x, r.y}, pf::shade(base, 0.12f), {r.x + 128, r.y + 128}, pf::shade(base, -0.12f)));
            // The edges at low x and y are lightened and the opposite ones darkened, in line with
            // the plate's gradient and the rivets' highlights, so that all agree on one light
            // direction.
            p.fillRect({r.x + 3, r.y + 3, 122, 3}, pf::shade(base, 0.3f));
            p.fillRect({r.x + 3, r.y + 3, 3, 122}, pf::shade(base, 0.22f));
            p.fillRect({r.x + 3, r.y + 122, 122, 3}, pf::shade(base, -0.35f));
            p.fillRect({r.x + 122, r.y + 3, 3, 122}, pf::shade(base, -0.3f));
            for (Vec2 c : {Vec2{14, 14}, Vec2{114, 14}, Vec2{14, 114}, Vec2{114, 114}}) {
                Vec2 at{r.x + c.x, r.y + c.y};
                p.fillCircle(at + Vec2{1, 1.5f}, 5.5f, Color(0, 0, 0, 0.35f));
                p.fillCircle(at, 5, Fill::radial(at - Vec2{1.5f, 1.5f}, 6, Color::rgb(0xb9c4dc), Color::rgb(0x5a6684)));
            }
        }
    // Vent slits on one plate, a hazard stripe band on another.
    for (int k = 0; k < 5; ++k) {
        float y = 150 + k * 16.f;
        p.fillRoundedRect({150, y, 84, 7}, 3.5f, Color::rgb(0x161c2c));
        p.fillRect({152, y + 6, 80, 1.5f}, Color(1, 1, 1, 0.12f));
    }
    for (int k = 0; k < 6; ++k) {
        float x = 22 + k * 16.f;
        // Each stripe is 8 wide and leans 16 sideways over its height of 16. With a step of 16
        // this leaves gaps as wide as the stripes.
        std::vector<Vec2> band{{x, 40}, {x + 8, 40}, {x + 16, 56}, {x + 8, 56}};
        p.fillPolygon(band, Color::rgb(0xf2b632));
    }
    p.fillRect({20, 38, 92, 2}, ::art::detail::kInk);
    p.fillRect({20, 56, 92, 2}, ::art::detail::kInk);
    // Seams between plates, drawn across the edges so copies meet without a line.
    for (float s : {0.f, 128.f, 256.f}) {
        // At 0 and 256 half of the seam falls outside the picture. Two copies side by side
        // contribute 1.5 pixels each and make up the same 3-pixel seam as the one at 128.
        p.fillRect({s - 1.5f, 0, 3, float(N)}, Color::rgb(0x141a28));
        p.fillRect({0, s - 1.5f, float(N), 3}, Color::rgb(0x141a28));
    }
    // Faint grime that tiles.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float n = tiledFractal(float(x), float(y), N, 8, 3, 77);
            Color c = pf::unpackRGBA(img.at(x, y));
            // With noise in 0 to 1 the brightness factor runs from 0.82 to 1.12, so grime mostly
            // darkens and lightens a little.
            float k = 0.82f + 0.3f * n;
            img.at(x, y) = pf::packRGBA({c.r * k, c.g * k, c.b * k, 1});
        }
    return img;
}

Image paintSpace(int) {
    constexpr int N = 256;
    Image img(N, N);
    const Color deep = Color::rgb(0x050818), violet = Color::rgb(0x3b1d66), teal = Color::rgb(0x0f5a6e);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float a = tiledFractal(float(x), float(y), N, 4, 4, 11);
            float b = tiledFractal(float(x), float(y), N, 3, 4, 29);
            // Noise below 0.38 leaves the deep colour alone, and violet is full from about 0.83.
            // Clamping comes before the power because a negative base with a fractional exponent
            // would give NaN.
            Color c = pf::mix(deep, violet, std::pow(pf::clamp01((a - 0.38f) * 2.2f), 1.6f));
            c = pf::mix(c, teal, std::pow(pf::clamp01((b - 0.5f) * 2.4f), 1.8f) * 0.8f);
            img.at(x, y) = pf::packRGBA(c);
        }
    Painter p(img);
    // A fixed start value gives the same sky on each painting. The stars share one sequence, so an
    // added, removed or reordered draw changes all the stars after it.
    uint32_t s = 1234567;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result can reach 0 but never 1.
        return (s >> 8) / 16777216.f;
    };
    for (int i = 0; i < 90; ++i) {
        Vec2 at{next() * N, next() * N};
        // The product of two draws favours small values: radii span 0.5 to 2.1 but most stars stay
        // near the low end.
        float r = 0.5f + next() * next() * 1.6f;
        float bright = 0.55f + next() * 0.45f;
        // The second draw happens only when the first fails, so about 20% of stars are bluish, 12%
        // (0.15 of the remaining 0.8) yellowish and the rest white.
        Color tint = next() < 0.2f ? Color::rgb(0xbfd8ff) : (next() < 0.15f ? Color::rgb(0xffe2b0) : Color::white());
        // The reach of four radii exceeds the halo's three, so no copy whose halo still touches
        // the picture is dropped.
        wrapped(N, at, r * 4, [&](Vec2 q) {
            p.fillCircle(q, r * 3, Fill::radial(q, r * 3, tint.withAlpha(0.25f * bright), tint.withAlpha(0)));
            p.fillCircle(q, r, tint.withAlpha(bright));
        });
    }
    return img;
}

// A lit sphere in light greys with one of several patterns.
Image paintBall(int style) {
    constexpr int N = 128;
    Image img(N, N);
    Painter p(img);
    const Vec2 c{64, 64};
    const float R = 52;
    p.fillCircle(c, R + 8, Fill::radial(c, R + 8, Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0)));
    p.fillCircle(c, R, Fill::radial(c - Vec2{16, 18}, R * 1.55f, Color::white(), Color::rgb(0x7a7f8c)));
    // Atop paints only where the picture already has coverage. The bands below are half as wide
    // again as they look, 62 against the sphere's 52, and are trimmed to its edge apart from a
    // trace on the faint halo.
    p.setBlend(pf::Blend::Atop);
    switch (style) {
        case 1: {  // ringed planet
            p.fillEllipse(c, {R * 1.0f, 12}, Color::rgb(0x55596a), -18);
            p.fillEllipse(c + Vec2{0, -3}, {R * 0.98f, 5}, Color::rgb(0xf4f4f8), -18);
            break;
        }
        case 2:  // two bands
            p.fillEllipse(c + Vec2{0, -16}, {R * 1.2f, 9}, Color::rgb(0x6d7284), -12);
            p.fillEllipse(c + Vec2{0, 16}, {R * 1.2f, 9}, Color::rgb(0x6d7284), -12);
            break;
        case 3: {  // a crew visor
            p.fillEllipse(c + Vec2{10, -6}, {28, 19}, Color::rgb(0x2b3042));
            p.fillEllipse(c + Vec2{10, -8}, {24, 15}, Color::rgb(0xdfe9f2));
            p.fillEllipse(c + Vec2{2, -14}, {10, 5}, Color::white(), -10);
            break;
        }
        case 4: {  // a star emblem
            std::vector<Vec2> star;
            for (int k = 0; k < 10; ++k) {
                float a = (-90 + k * 36) * pf::kDeg2Rad;
                // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart.
                // Point 0 is at (0, -28) from the centre, point 1 at about (7, -10).
                float rr = k % 2 ? 12.f : 28.f;
                star.push_back(c + Vec2{std::cos(a) * rr, std::sin(a) * rr});
            }
            p.fillPolygon(star, Color::rgb(0x4a4f60));
            break;
        }
        case 5: {  // spots
            for (Vec2 d : {Vec2{-20, -14}, Vec2{14, -24}, Vec2{22, 10}, Vec2{-10, 22}, Vec2{-28, 12}})
                p.fillCircle(c + d, 8, Color::rgb(0x5e6375));
            break;
        }
        // Style 0 lands here and stays a plain sphere.
        default: break;
    }
    // Shade the far side and put the highlight back on top of any pattern.
    p.fillCircle(c, R, Fill::radial(c - Vec2{18, 20}, R * 1.9f, Color(0, 0, 0, 0), Color(0, 0, 0, 0.45f)));
    p.setBlend(pf::Blend::Normal);
    p.fillEllipse(c - Vec2{18, 22}, {14, 9},
                  Fill::radial(c - Vec2{18, 22}, 14, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)), -30);
    p.strokeCircle(c, R, 3, Color(0.12f, 0.13f, 0.2f, 0.8f));
    return img;
}

Image paintDrop(int N) {
    Image img(N, N);
    Painter p(img);
    // Measures are written for a 96-pixel picture and scaled by k. The 64-pixel icon gets k of
    // about 0.67, so its glow radius of 46 becomes 30.7 and still fits the half width of 32.
    float k = N / 96.f;
    Vec2 c{N / 2.f, N / 2.f};
    p.fillCircle(c, 46 * k, Fill::radial(c, 46 * k, Color::rgb(0x6ffff0, 0.55f), Color::rgb(0x6ffff0, 0)));
    std::vector<Vec2> gem{c + Vec2{0, -30} * k, c + Vec2{20, -8} * k, c + Vec2{0, 30} * k, c + Vec2{-20, -8} * k};
    p.fillPolygon(
        gem, Fill::linear(c + Vec2{-20, -30} * k, Color::rgb(0xb8fff6), c + Vec2{20, 30} * k, Color::rgb(0x11a7b5)));
    std::vector<Vec2> facet{c + Vec2{0, -30} * k, c + Vec2{20, -8} * k, c + Vec2{0, -2} * k};
    p.fillPolygon(facet, Color(1, 1, 1, 0.45f));
    std::vector<Vec2> low{c + Vec2{-20, -8} * k, c + Vec2{0, -2} * k, c + Vec2{0, 30} * k};
    p.fillPolygon(low, Color(0, 0.2f, 0.3f, 0.25f));
    p.strokePolygon(gem, 2.5f * k, Color::rgb(0x0b4f66));
    p.fillCircle(c + Vec2{-6, -14} * k, 3.2f * k, Color::white());
    return img;
}

Image paintGlow(int) {
    Image img(64, 64);
    Painter p(img);
    // A radius of 31 leaves a clear pixel at the border of the 64-pixel picture.
    p.fillCircle({32, 32}, 31, Fill::radial({32, 32}, 31, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
    p.fillCircle({32, 32}, 9, Fill::radial({32, 32}, 9, Color(1, 1, 1, 1), Color(1, 1, 1, 0.6f)));
    return img;
}

}  // namespace

// The painters' sizes (each paints a square of this many pixels).
constexpr int kTileSize = 256, kBallSize = 128, kDropSize = 96, kDropIconSize = 64, kGlowSize = 64;

std::shared_ptr<pf::Texture> hullTexture() {
    return ::art::detail::cachedTexture(
        "tunnel-hull", [] { return lazy("tunnel_hull", "hull", kTileSize, 100, paintHull, 0)->texture; });
}

std::shared_ptr<pf::Texture> spaceTexture() {
    return ::art::detail::cachedTexture(
        "tunnel-space", [] { return lazy("tunnel_space", "space", kTileSize, 100, paintSpace, 0)->texture; });
}

pf::SpriteRef ballSprite(int style) {
    // Wraps any integer into the valid styles before it enters the key, so -1 is style 5 and 6 is
    // style 0, and equal looks share one cache entry.
    int s = ((style % kBallStyles) + kBallStyles) % kBallStyles;
    return kept("tunnel_ball", "ball-" + std::to_string(s), kBallSize, kBallSize / 0.5f, paintBall, s);
}

pf::SpriteRef dropSprite() {
    // The size is part of the key because the icon uses the same painter; without it the two would
    // collide. The scale makes the drop 0.62 units across.
    return kept("tunnel_drop", "drop-" + std::to_string(kDropSize), kDropSize, kDropSize / 0.62f, paintDrop, kDropSize);
}

pf::SpriteRef dropIcon() {
    return kept("tunnel_drop_icon", "drop-" + std::to_string(kDropIconSize), kDropIconSize, 100, paintDrop,
                kDropIconSize);
}

// The glow is 0.5 units across, and Sparks::update divides by that number, so the two must change
// together.
pf::SpriteRef glowSprite() { return kept("tunnel_glow", "glow", kGlowSize, kGlowSize / 0.5f, paintGlow, 0); }

}  // namespace Corvane::art
