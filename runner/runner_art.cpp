/*
 * Paints the runner's pictures in code: the character's frames, the walkway, the obstacles, the
 * pits and the dust. Public functions describe a picture by name, key, size and pivot and hand
 * over a painter, which runs only when the picture is first drawn and the disk cache has no copy.
 * Because painters run late, they capture their parameters by value. Character frames start from
 * the shared crew picture and are leaned or tipped by `rotated`, while a pit is made of two
 * pictures, lip and shaft, whose colours must meet.
 */
#include "runner/runner_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "platform/render/image.h"
#include "platform/render/paint.h"

namespace runner::art {

namespace {

using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::SpriteRef;
using pf::Vec2;

using ::art::detail::kInk;

// A picture of w x h painted on first draw and kept in the disk cache under `key`, which
// names every parameter of the painting: later visits read it back instead of painting.
SpriteRef sprite(const std::string& name, const std::string& key, int w, int h, std::function<Image()> paint,
                 Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
    // The prefix keeps these keys apart from those of other pictures that go through the same
    // cache.
    return ::art::detail::lazySprite(name, "runner-" + key, w, h, std::move(paint), pivot, ppu);
}
// The same, returned again while a scene holds it (one picture of its own).
SpriteRef keptSprite(const std::string& name, const std::string& key, int w, int h, std::function<Image()> paint,
                     Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
    return ::art::detail::cachedSprite(name, "runner-" + key, w, h, std::move(paint), pivot, ppu);
}
// For paintings that need nothing but a Painter. Those that turn a picture or write pixels
// themselves use the overload above and return their own Image.
SpriteRef keptSprite(const std::string& name, const std::string& key, int w, int h, ::art::detail::Painting paint,
                     Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
    return keptSprite(name, key, w, h, ::art::detail::painted(w, h, std::move(paint)), pivot, ppu);
}

// Eight hex digits of the packed colour, alpha included. Bodies that differ in any packed channel
// get separate cache entries, and colours that pack to the same value share one.
std::string colorKey(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(pf::packRGBA(c)));
    return buf;
}

// A picture as premultiplied colour, with the box its figure takes, ready to be turned.
struct Turnable {
    int w = 0, h = 0;
    std::vector<std::array<float, 4>> pre;
    // The box includes its last row and column. A picture with no visible pixel keeps x1 = -1,
    // which `rotated` takes as nothing to draw.
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

    // pre, x0 and y0 are initialised from w and h, so those two must stay declared before them.
    // The box starts inside out, and the first visible pixel sets all four sides.
    explicit Turnable(const Image& src) : w(src.width), h(src.height), pre(size_t(w) * h), x0(w), y0(h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t px = src.at(x, y);
                // The top byte is alpha. Clear pixels stay all zero and do not widen the box,
                // which keeps the area visited by `rotated` small.
                if ((px >> 24) == 0) continue;
                Color c = pf::unpackRGBA(px);
                pre[size_t(y) * w + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    }
};

// The picture turned by `deg` (clockwise on screen) about `centre`, into a canvas of the same
// size, sampled bilinearly on premultiplied colour so edges stay clean. Only the part the
// turned figure can cover is visited.
Image rotated(const Turnable& src, float deg, Vec2 centre) {
    const int w = src.w, h = src.h;
    Image out(w, h);
    if (src.x1 < 0) return out;
    float c = std::cos(deg * pf::kDeg2Rad), s = std::sin(deg * pf::kDeg2Rad);
    float ox0 = float(w), oy0 = float(h), ox1 = 0, oy1 = 0;
    // The far corners use x1 + 1 and y1 + 1 because a pixel covers a whole unit: without that the
    // last row and column could fall outside the area visited.
    for (Vec2 corner : {Vec2{float(src.x0), float(src.y0)}, Vec2{src.x1 + 1.f, float(src.y0)},
                        Vec2{float(src.x0), src.y1 + 1.f}, Vec2{src.x1 + 1.f, src.y1 + 1.f}}) {
        Vec2 d = corner - centre;
        // With y pointing down, a positive angle turns clockwise: at 90 degrees an offset of {1,
        // 0} becomes {0, 1}, from right of the centre to below it.
        Vec2 o{c * d.x - s * d.y + centre.x, s * d.x + c * d.y + centre.y};
        ox0 = std::min(ox0, o.x), oy0 = std::min(oy0, o.y), ox1 = std::max(ox1, o.x), oy1 = std::max(oy1, o.y);
    }
    // One pixel is added on each side for the truncation to int and for the spread of bilinear
    // sampling. The clamp to the canvas means whatever turns past its edge is cut off.
    const int bx0 = std::max(0, int(ox0) - 1), by0 = std::max(0, int(oy0) - 1);
    const int bx1 = std::min(w - 1, int(ox1) + 1), by1 = std::min(h - 1, int(oy1) + 1);
    auto fetch = [&](int x, int y) -> const std::array<float, 4>* {
        // A neighbour outside the box counts as clear and adds nothing, so the figure's border
        // fades out softly and no index leaves the picture.
        if (x < src.x0 || y < src.y0 || x > src.x1 || y > src.y1) return nullptr;
        return &src.pre[size_t(y) * w + x];
    };
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            // Works backwards: each output pixel is turned the other way to find its source, so
            // the result has no holes. The halves move between pixel centres and indices: with no
            // turn and centre 160, pixel 10 gives -149.5 + 160 - 0.5 = 10, the same pixel again.
            float sx = c * dx + s * dy + centre.x - 0.5f, sy = -s * dx + c * dy + centre.y - 0.5f;
            int sx0 = int(std::floor(sx)), sy0 = int(std::floor(sy));
            // One column or row before the box is still accepted, since its right or lower
            // neighbour lies inside and adds to the edge.
            if (sx0 < src.x0 - 1 || sy0 < src.y0 - 1 || sx0 > src.x1 || sy0 > src.y1) continue;
            float fx = sx - sx0, fy = sy - sy0;
            float acc[4] = {0, 0, 0, 0};
            const int offx[4] = {0, 1, 0, 1}, offy[4] = {0, 0, 1, 1};
            // The four shares add up to 1: with fx = 0.25 and fy = 0.5 they are 0.375, 0.125,
            // 0.375 and 0.125, in the order of offx and offy.
            const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            for (int k = 0; k < 4; ++k)
                if (const auto* p = fetch(sx0 + offx[k], sy0 + offy[k]))
                    for (int ch = 0; ch < 4; ++ch) acc[ch] += (*p)[ch] * wt[k];
            // Nearly clear pixels are dropped, which also keeps the division below away from zero.
            // That division restores plain colour: half an opaque red pixel and half a clear one
            // sum to red 0.5 and alpha 0.5, which gives full red at half alpha instead of a dark
            // fringe.
            if (acc[3] <= 0.002f) continue;
            out.at(x, y) = pf::packRGBA({acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]});
        }
    return out;
}

// --- the character -------------------------------------------------------------------------

// Death frames need room to tip over: a square canvas with the crew picture placed so its
// feet keep the crew pivot's place.
constexpr int kDeathCanvas = 400;
// deathFrames takes the feet's height from here but puts the pivot's x in the middle of the
// canvas. The figure therefore stays in line with the crew frames only while 40 + kCrewW / 2
// equals 200.
constexpr Vec2 kDeathOffset{40, 48};
// In canvas pixels. Less the offset above, this is the point {160, 202} of the crew picture.
constexpr Vec2 kDeathTurnCentre{200, 250};

// The pivot sits on the feet line, so stand, walk and jump frames can be swapped without the
// character shifting. Pivot heights count from the bottom and picture rows from the top, hence the
// 1 minus. The key is only name plus colour, so each pose needs a name of its own.
SpriteRef crewFrame(const std::string& name, Color body, std::function<Image()> paint) {
    return sprite(name, name + "-" + colorKey(body), ::art::kCrewW, ::art::kCrewH, std::move(paint),
                  {0.5f, 1.f - ::art::kCrewFeetY / ::art::kCrewH});
}

// A few speed streaks under the feet: the jump reads as a leap, not a stumble.
void jumpStreaks(Painter& p) {
    for (int i = 0; i < 3; ++i) {
        float x = 96 + i * 46.f;
        p.line({x, 336}, {x - 10, 350}, 7, Color(1, 1, 1, 0.55f));
    }
}

}  // namespace

pf::SpriteRef standFrame(Color body) {
    return ::art::detail::cachedSprite("runner-stand-" + colorKey(body), [&] {
        return crewFrame("runner_stand", body, [body] { return ::art::crewPicture(body); });
    });
}

std::vector<SpriteRef> walkFrames(Color body) {
    return ::art::detail::cachedSprites("runner-walk-" + colorKey(body), [&] {
        std::vector<SpriteRef> v;
        // The painters copy `body` and `i`: they run at first draw, when this loop and its caller
        // are long finished, and a reference would then point at nothing.
        for (int i = 0; i < ::art::kWalkFrames; ++i)
            v.push_back(
                crewFrame("runner_walk_" + std::to_string(i), body, [body, i] { return ::art::crewPicture(body, i); }));
        return v;
    });
}

std::vector<SpriteRef> jumpFrames(Color body) {
    return ::art::detail::cachedSprites("runner-jump-" + colorKey(body), [&] {
        std::vector<SpriteRef> v;
        // Leaning back into the leap, legs apart, then tucked.
        const std::pair<int, float> poses[] = {{1, -10.f}, {3, -14.f}};
        // Takes walk pose 1 leaned by 10 degrees and pose 3 by 14, both anticlockwise on screen as
        // the angles are negative. v.size() is read before the push, so the names end in 0 and 1.
        for (const auto& pose : poses)
            v.push_back(crewFrame("runner_jump_" + std::to_string(v.size()), body,
                                  [body, frame = pose.first, lean = pose.second] {
                                      Image img = rotated(Turnable(::art::crewPicture(body, frame)), lean, {160, 230});
                                      Painter p(img);
                                      // Added after the turn, so the streaks keep their own slant
                                      // and place however far the figure leans.
                                      jumpStreaks(p);
                                      return img;
                                  }));
        return v;
    });
}

namespace {

// Must equal the number of pictures paintDeathFrames returns: one flash, three tipping frames and
// one lying. With any other value the size check in deathFrames would repaint the batch at every
// request.
constexpr int kDeathFrames = 5;

// The death frames, painted together: they all start from one turned picture.
std::vector<Image> paintDeathFrames(Color body) {
    std::vector<Image> v;
    Image base(kDeathCanvas, kDeathCanvas);
    {
        Painter p(base);
        p.drawImage(::art::crewPicture(body),
                    {kDeathOffset.x, kDeathOffset.y, float(::art::kCrewW), float(::art::kCrewH)});
        // Crossed-out eyes on the visor.
        Vec2 eye[2] = {{182 + kDeathOffset.x, 150 + kDeathOffset.y}, {212 + kDeathOffset.x, 150 + kDeathOffset.y}};
        // Drawn on the upright figure, before any turn, so the crosses tip over with the head. The
        // eye at {182, 150} of the crew picture lies at {222, 198} on this canvas.
        for (Vec2 e : eye) {
            p.line(e + Vec2{-11, -11}, e + Vec2{11, 11}, 8, kInk);
            p.line(e + Vec2{-11, 11}, e + Vec2{11, -11}, 8, kInk);
        }
    }
    // Three stars a third of a turn apart (2.094 radians) on a flat ring, 70 pixels to each side
    // and 22 up and down, so it looks seen from the side. `phase` turns the ring.
    auto dizzy = [](Painter& p, Vec2 at, float phase) {
        for (int i = 0; i < 3; ++i) {
            float a = phase + i * 2.094f;
            Vec2 c = at + Vec2{std::cos(a) * 70, std::sin(a) * 22};
            std::vector<Vec2> star;
            for (int k = 0; k < 10; ++k) {
                // Ten points 36 degrees apart, alternating between radius 25 and 11, make a
                // five-pointed star. Starting at -1.5708, a quarter turn back, puts the first tip
                // straight up.
                float r = k % 2 ? 11.f : 25.f, t = k * 0.6283f - 1.5708f;
                star.push_back(c + Vec2{std::cos(t) * r, std::sin(t) * r});
            }
            p.fillPolygon(star, Color::rgb(0xffe45c));
            p.strokePolygon(star, 5, kInk);
        }
    };
    // 0: the hit, a white flash over the figure.
    {
        Image img = base;
        // Moves each colour channel three quarters of the way to white, so 0.2 becomes 0.8. Alpha
        // stays as it was and clear pixels are passed over, so the flash keeps the figure's exact
        // outline.
        for (auto& px : img.pixels) {
            Color c = pf::unpackRGBA(px);
            if (c.a > 0)
                px = pf::packRGBA(
                    {pf::lerp(c.r, 1.f, 0.75f), pf::lerp(c.g, 1.f, 0.75f), pf::lerp(c.b, 1.f, 0.75f), c.a});
        }
        v.push_back(std::move(img));
    }
    // 1-3: tipping over backwards, stars circling the head.
    const Turnable turnable(base);
    const float angles[] = {-30, -62, -88};
    Image lying;
    for (int i = 0; i < 3; ++i) {
        // Every frame is turned from the upright base and not from the frame before it, so the
        // softening of repeated sampling does not build up.
        Image img = rotated(turnable, angles[i], kDeathTurnCentre);
        // Copied before the stars go on, because the last frame starts from the bare lying figure.
        if (i == 2) lying = img;
        Painter p(img);
        // The point 90 pixels above the turning centre, moved by the same angle as the figure: at
        // -30 degrees it lands 45 to the left and about 78 up, so the stars follow the head.
        Vec2 head = kDeathTurnCentre +
                    Vec2{-std::sin(-angles[i] * pf::kDeg2Rad) * 90, -std::cos(-angles[i] * pf::kDeg2Rad) * 90};
        dizzy(p, head + Vec2{0, -70}, i * 1.3f);
        v.push_back(std::move(img));
    }
    // 4: lying still, stars on the other beat (the last two frames alternate).
    {
        Image img = std::move(lying);
        Painter p(img);
        Vec2 head = kDeathTurnCentre + Vec2{-90, 0};
        dizzy(p, head + Vec2{0, -70}, 2.6f);
        v.push_back(std::move(img));
    }
    return v;
}

}  // namespace

std::vector<SpriteRef> deathFrames(Color body) {
    return ::art::detail::cachedSprites("runner-death-" + colorKey(body), [&] {
        std::vector<SpriteRef> v;
        const float pivotX = kDeathCanvas / 2.f, feetY = kDeathOffset.y + ::art::kCrewFeetY;
        // A frame missing from the disk cache paints all of them once; each frame takes its own
        // picture from the batch (the rest wait there until they are first drawn).
        auto batch = std::make_shared<std::vector<Image>>();
        for (int i = 0; i < kDeathFrames; ++i) {
            const std::string name = "runner_death_" + std::to_string(i);
            v.push_back(sprite(name, name + "-" + colorKey(body), kDeathCanvas, kDeathCanvas,
                               [batch, body, i] {
                                   // The sizes differ until something has been painted, and an
                                   // empty entry means this frame's picture was already handed
                                   // out. Drawn in order from an empty cache, frame 0 paints all
                                   // five and the others only collect theirs. Asking for frame 0
                                   // again after that paints the whole batch anew.
                                   if (batch->size() != kDeathFrames || (*batch)[i].empty())
                                       *batch = paintDeathFrames(body);
                                   // Moves the picture out and leaves an empty one, so the batch
                                   // does not keep a second copy in memory.
                                   return std::exchange((*batch)[i], Image{});
                               },
                               {pivotX / kDeathCanvas, 1.f - feetY / kDeathCanvas}));
        }
        return v;
    });
}

// --- the walkway ---------------------------------------------------------------------------

std::shared_ptr<pf::Texture> deckTexture() {
    // Sizes are in world units at 100 pixels each. Only the texture is kept: the sprite made here
    // is just the way to the painter and the disk cache.
    return ::art::detail::cachedTexture("runner-deck", [] {
        const int w = int(kDeckTile * 100), h = int(kDeckHeight * 100);
        return sprite("runner_deck", "deck", w, h,
                      [w, h] {
                          Image img(w, h);
                          Painter p(img);
                          p.fillRect({0, 0, float(w), float(h)},
                                     Fill::linear({0, 0}, Color::rgb(0x8d9bb8), {0, float(h)}, Color::rgb(0x3c4663)));
                          // Lit rim along the top, the line the feet run on.
                          p.fillRect({0, 0, float(w), 7},
                                     Fill::linear({0, 0}, Color::rgb(0xe6fbff), {0, 7}, Color::rgb(0x5fe0ff)));
                          p.fillRect({0, 7, float(w), 3}, Color::rgb(0x23304d));
                          // Two plates a tile: seams with a highlight, rivets, a vent slot.
                          for (float sx : {0.f, w / 2.f}) {
                              // Each plate paints only its left seam. Its right side is closed by
                              // the next plate or, at the picture's edge, by the next tile, so
                              // repeating the texture never doubles a seam.
                              p.fillRect({sx, 10, 3, float(h - 10)}, Color::rgb(0x1e2740));
                              p.fillRect({sx + 3, 10, 2, float(h - 10)}, Color::rgb(0xb7c4dd, 0.8f));
                              for (float ry : {20.f, float(h) - 12}) {
                                  p.fillCircle({sx + 14, ry}, 3.5f, Color::rgb(0x2a3450));
                                  // The highlight sits 0.8 pixels up and to the left of the rivet,
                                  // as if lit from there.
                                  p.fillCircle({sx + 13.2f, ry - 0.8f}, 1.6f, Color::rgb(0xd8e2f2));
                                  p.fillCircle({sx + w / 2.f - 12, ry}, 3.5f, Color::rgb(0x2a3450));
                                  p.fillCircle({sx + w / 2.f - 12.8f, ry - 0.8f}, 1.6f, Color::rgb(0xd8e2f2));
                              }
                              p.fillRoundedRect({sx + 28, 30, w / 2.f - 56, 9}, 4.5f, Color::rgb(0x1e2740));
                              p.fillRoundedRect({sx + 30, 32, w / 2.f - 60, 3}, 1.5f, Color::rgb(0x5fe0ff, 0.55f));
                          }
                          p.fillRect({0, float(h - 3), float(w), 3}, Color::rgb(0x141b2e));
                          return img;
                      })
            ->texture;
    });
}

std::shared_ptr<pf::Texture> hullTexture() {
    return ::art::detail::cachedTexture("runner-hull", [] {
        const int n = int(kHullTile * 100);
        return sprite("runner_hull", "hull", n, n,
                      [n] {
                          const float N = float(n);
                          Image img(n, n);
                          Painter p(img);
                          p.fillRect({0, 0, N, N},
                                     Fill::linear({0, 0}, Color::rgb(0x1b2238), {0, N}, Color::rgb(0x141a2c)));
                          // Cross bracing; every bar that meets an edge is painted again one tile over, so
                          // neighbouring tiles join without a seam.
                          const Color bar = Color::rgb(0x2b3552), barLit = Color::rgb(0x3d4a70);
                          for (float ox : {-N, 0.f, N})
                              for (float oy : {-N, 0.f, N}) {
                                  p.line({ox, oy}, {ox + N, oy + N}, 16, bar);
                                  p.line({ox + N, oy}, {ox, oy + N}, 16, bar);
                                  p.line({ox, oy}, {ox + N, oy + N}, 4, barLit);
                              }
                          // Each beam is centred on a tile edge, so 12 of its 24 pixels fall on
                          // this tile and the neighbour brings the other half. The lit strip
                          // begins 12 pixels before the edge, so only the copies at N show it and
                          // the joined beam has a single bright side.
                          for (float o : {0.f, N}) {
                              p.fillRect({0, o - 12, N, 24}, Color::rgb(0x323d5e));
                              p.fillRect({0, o - 12, N, 4}, Color::rgb(0x4a5880));
                              p.fillRect({o - 12, 0, 24, N}, Color::rgb(0x2e3857));
                              p.fillRect({o - 12, 0, 4, N}, Color::rgb(0x46547a));
                          }
                          // Small running lights in the middle of each bay.
                          p.setBlend(pf::Blend::Add);
                          p.fillCircle(
                              {N / 2, N / 2}, 9,
                              Fill::radial({N / 2, N / 2}, 9, Color::rgb(0x3cd6e0, 0.7f), Color::rgb(0x3cd6e0, 0)));
                          p.fillCircle({N / 2, N / 2}, 2.5f, Color::rgb(0xbff7ff));
                          return img;
                      })
            ->texture;
    });
}

// --- enemies -------------------------------------------------------------------------------

const std::vector<SpriteRef>& mineSkins() {
    return ::art::detail::cachedSprites("runner-mines", [&] {
        std::vector<SpriteRef> skins;
        const Color cores[] = {Color::rgb(0xff3b3b), Color::rgb(0xff9a1f), Color::rgb(0xd94dff)};
        constexpr int n = 96;
        for (Color core : cores) {
            const std::string name = "runner_mine_" + std::to_string(skins.size());
            skins.push_back(sprite(name, name + "-" + colorKey(core), n, n, [core] {
                const Vec2 c{n / 2.f, n / 2.f};
                Image img(n, n);
                Painter p(img);
                // Eight spikes, opposite pairs alike, so the mine looks the same upside down.
                for (int k = 0; k < 8; ++k) {
                    float a = k * 0.7854f;
                    Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
                    // The foot of a spike lies about 25 pixels from the centre, under the disc of
                    // radius 28 painted next, so the spike seems to grow out of the body. The
                    // tips, 45 out, stay within the 48 pixels available.
                    std::vector<Vec2> spike = {c + d * 24 + side * 8, c + d * 45, c + d * 24 - side * 8};
                    p.fillPolygon(spike,
                                  Fill::linear(c + side * 8, Color::rgb(0xe3e8f2), c - side * 8, Color::rgb(0x6f7891)));
                    p.strokePolygon(spike, 2.5f, kInk);
                }
                p.fillCircle(c, 28, kInk);
                p.fillCircle(c, 25, Fill::radial(c + Vec2{-7, -8}, 30, Color::rgb(0x7d869e), Color::rgb(0x2c3246)));
                // Glowing core and a ring of lamps.
                p.fillCircle(c, 13, Fill::radial(c, 13, pf::shade(core, 0.55f), core));
                p.strokeCircle(c, 13, 3, kInk);
                for (int k = 0; k < 4; ++k) {
                    // Starts at 22.5 degrees and goes on in quarter turns. That puts the lamps
                    // between the spikes, which stand at multiples of 45, and a half turn maps the
                    // ring onto itself.
                    float a = 0.3927f + k * 1.5708f;
                    p.fillCircle(c + Vec2{std::cos(a), std::sin(a)} * 19, 2.6f, pf::shade(core, 0.3f));
                }
                p.setBlend(pf::Blend::Add);
                p.fillCircle(c, 22, Fill::radial(c, 22, core.withAlpha(0.55f), core.withAlpha(0)));
                p.fillCircle(c + Vec2{-3, -4}, 4, Color(1, 1, 1, 0.8f));
                return img;
            }));
        }
        return skins;
    });
}

pf::SpriteRef drone() {
    constexpr int w = 110, h = 80;
    return keptSprite("runner_drone", "drone", w, h, [](Painter& p) {
        const Vec2 c{w / 2.f, 38};
        // Side thrusters, body, visor slit with a red eye, antenna light, emitter underneath.
        for (float sx : {-1.f, 1.f}) {
            // The pods mirror each other about the middle. With the 3 pixel border they reach from
            // 28 to 52 pixels out, so the body painted later, 33 wide to each side, overlaps their
            // inner edge, and 3 pixels stay free at the picture's border.
            Rect pod{c.x + sx * 40 - 9, c.y - 10, 18, 24};
            p.fillRoundedRect({pod.x - 3, pod.y - 3, pod.w + 6, pod.h + 6}, 9, kInk);
            p.fillRoundedRect(pod, 7,
                              Fill::linear({0, pod.y}, Color::rgb(0x9aa6bf), {0, pod.y + pod.h}, Color::rgb(0x4a5470)));
            p.fillRect({c.x + sx * 22 - (sx > 0 ? 0 : 10), c.y - 3, 10, 6}, kInk);
        }
        p.fillEllipse(c, {33, 26}, kInk);
        p.fillEllipse(c, {30, 23},
                      Fill::linear({0, c.y - 23}, Color::rgb(0x5a6482), {0, c.y + 23}, Color::rgb(0x232a40)));
        p.fillEllipse(c + Vec2{-8, -10}, {14, 6}, Color(1, 1, 1, 0.25f), -12);
        p.fillRoundedRect({c.x - 22, c.y - 6, 44, 13}, 6.5f, Color::rgb(0x11131c));
        p.fillCircle(c + Vec2{-4, 0.5f}, 5.5f, Color::rgb(0xff3030));
        p.fillRect({c.x - 5, c.y + 20, 10, 10}, kInk);
        p.fillRect({c.x - 3, c.y + 20, 6, 8}, Color::rgb(0xff5a4a));
        p.line({c.x + 10, c.y - 24}, {c.x + 16, c.y - 34}, 3, kInk);
        // From here on colours are added to what lies below, so the glows brighten the eye and the
        // antenna tip instead of hiding them. Solid parts have to be painted before this line.
        p.setBlend(pf::Blend::Add);
        p.fillCircle(c + Vec2{-4, 0.5f}, 12,
                     Fill::radial(c + Vec2{-4, 0.5f}, 12, Color::rgb(0xff4040, 0.8f), Color::rgb(0xff4040, 0)));
        p.fillCircle({c.x + 16, c.y - 34}, 6,
                     Fill::radial({c.x + 16, c.y - 34}, 6, Color::rgb(0xff6060, 0.9f), Color::rgb(0xff6060, 0)));
    });
}

pf::SpriteRef laserBeam() {
    constexpr int w = 40, h = 100;
    return keptSprite("runner_laser", "laser", w, h,
                      [] {
                          Image img(w, h);
                          for (int y = 0; y < h; ++y)
                              for (int x = 0; x < w; ++x) {
                                  // Measured from pixel centres across the width only. As nothing
                                  // depends on y, the beam can be stretched along its length
                                  // without a visible change.
                                  float d = std::fabs(x + 0.5f - w / 2.f) / (w / 2.f);  // 0 centre .. 1 edge
                                  float glow = std::pow(std::max(0.f, 1 - d), 2.2f);
                                  // Full strength over the six middle columns, then a steep fall:
                                  // column 16 has d = 0.175 and gets about 0.87, column 15 about
                                  // 0.42 and column 14 nothing. Beyond that only the wide red glow
                                  // is left.
                                  float core = d < 0.16f ? 1.f : std::max(0.f, 1 - (d - 0.16f) * 9);
                                  Color c = pf::mix(Color::rgb(0xff2a2a), Color::rgb(0xfff0f0), core);
                                  // In the middle glow and core together exceed 1, hence the cap.
                                  img.at(x, y) = pf::packRGBA(c.withAlpha(std::min(1.f, glow * 0.85f + core)));
                              }
                          return img;
                      },
                      {0.5f, 1.f});
}

pf::SpriteRef laserSplash() {
    constexpr int w = 80, h = 30;
    return keptSprite("runner_laser_splash", "laser_splash", w, h, [](Painter& p) {
        p.setBlend(pf::Blend::Add);
        p.fillEllipse({w / 2.f, h / 2.f}, {38, 13},
                      Fill::radial({w / 2.f, h / 2.f}, 38, Color::rgb(0xff3a2a, 0.9f), Color::rgb(0xff3a2a, 0)));
        p.fillEllipse({w / 2.f, h / 2.f}, {12, 5}, Color::rgb(0xfff2e0, 0.95f));
        for (int k = 0; k < 5; ++k) {
            // The five sparks end at x = 12, 26, 40, 54 and 68, at height 3 or 7 by turns, so they
            // fan out upwards from the middle.
            float x = 12 + k * 14.f;
            p.line({w / 2.f, h / 2.f}, {x, 3 + (k % 2) * 4.f}, 2, Color::rgb(0xffc080, 0.8f));
        }
    });
}

pf::SpriteRef crystals() {
    constexpr int w = 90, h = 120;
    return keptSprite(
        "runner_crystals", "crystals", w, h,
        [](Painter& p) {
            struct Shard {
                float x, width, height, lean;
                Color c;
            };
            // Painted in this order, back to front: the two side shards, the tall one over them,
            // then the small one in front. Reordering the rows changes what covers what.
            const Shard shards[] = {{22, 22, 70, -14, Color::rgb(0xc02bd6)},
                                    {66, 20, 62, 12, Color::rgb(0xd6306f)},
                                    {45, 30, 112, 2, Color::rgb(0xff3f9e)},
                                    {32, 14, 40, -4, Color::rgb(0xff7ad1)}};
            for (const Shard& s : shards) {
                float base = h - 6.f;
                // `x` is the middle of the foot and `lean` shifts only the tip: the tall shard
                // stands on 30 to 60 at height 114 and ends at {47, 2}, just inside the picture.
                Vec2 tip{s.x + s.lean, base - s.height};
                std::vector<Vec2> outline = {{s.x - s.width / 2, base},
                                             {s.x - s.width / 2 + 2, base - s.height * 0.62f},
                                             tip,
                                             {s.x + s.width / 2 - 2, base - s.height * 0.62f},
                                             {s.x + s.width / 2, base}};
                p.fillPolygon(outline, s.c);
                // Lit facet on the left, dark one on the right.
                std::vector<Vec2> lit = {{s.x - s.width / 2, base},
                                         {s.x - s.width / 2 + 2, base - s.height * 0.62f},
                                         tip,
                                         {s.x + s.lean * 0.3f, base}};
                p.fillPolygon(lit, pf::shade(s.c, 0.35f));
                std::vector<Vec2> dark = {
                    {s.x + s.width / 2 - 2, base - s.height * 0.62f}, tip, {s.x + s.width / 2, base}};
                p.fillPolygon(dark, pf::shade(s.c, -0.35f));
                // The outline comes after both facets, so it covers their edges. Between them a
                // strip keeps the shard's plain colour.
                p.strokePolygon(outline, 3, kInk);
            }
            // Rock base.
            p.fillEllipse({w / 2.f, h - 6.f}, {42, 8}, kInk);
            // Painted after the shards, so the rock hides their flat feet.
            p.fillEllipse({w / 2.f, h - 7.f}, {39, 6}, Color::rgb(0x4a3f5e));
            p.setBlend(pf::Blend::Add);
            p.fillEllipse({w / 2.f, h - 40.f}, {40, 42},
                          Fill::radial({w / 2.f, h - 40.f}, 42, Color::rgb(0xff3fb0, 0.35f), Color::rgb(0xff3fb0, 0)));
        },
        {0.5f, 0});
}

// --- holes ---------------------------------------------------------------------------------

namespace {

// Shared by both pit pictures: the lip's gap ends in this colour and the shaft starts with it, so
// the two meet without a visible edge. Changing it in one place only would show a line there.
constexpr Color kShaftTop = Color::rgb(0x120e1c);

struct PitLook {
    float width;  // units, the gap itself
    Color glow;   // light coming up the shaft
    bool liquid;  // a glowing pool just below the lip
};

PitLook pitLook(Pit kind) {
    switch (kind) {
        case Pit::Breach: return {1.5f, Color::rgb(0xff4a2a), false};
        case Pit::Acid: return {1.9f, Color::rgb(0x6dff3a), true};
        case Pit::Chasm: return {2.3f, Color::rgb(0xb04dff), false};
    }
    // A value with no case above is drawn as a Breach, so the function always returns a usable
    // look.
    return {1.5f, Color::rgb(0xff4a2a), false};
}

// The lip is wider than the gap by this much each side, and this tall.
constexpr float kLipMargin = 40;
constexpr int kLipHeight = 100;

// Yellow and black bands across a rectangle, the same everywhere.
void hazardStripes(Painter& p, Rect r) {
    p.fillRect(r, Color::rgb(0xffc21f));
    // The bands lean by the rectangle's height, so the first one starts that far to its left. For
    // {0, 0, 46, 12} it starts at -12: its lower corners are clamped to 0 while its top runs from
    // 0 to 8, which fills the corner.
    for (float x = r.x - r.h; x < r.x + r.w; x += 16) {
        std::vector<Vec2> band = {{std::max(r.x, x), r.y + r.h},
                                  {std::max(r.x, std::min(r.x + r.w, x + 8)), r.y + r.h},
                                  {std::min(r.x + r.w, x + 8 + r.h), r.y},
                                  {std::min(r.x + r.w, x + r.h), r.y}};
        if (x + r.h < r.x) continue;
        p.fillPolygon(band, Color::rgb(0x1a1a1a));
    }
    p.strokeRoundedRect(r, 0, 2, kInk);
}

void warningSign(Painter& p, Vec2 at, float size) {
    std::vector<Vec2> tri = {at + Vec2{0, -size}, at + Vec2{size * 0.95f, size * 0.7f},
                             at + Vec2{-size * 0.95f, size * 0.7f}};
    p.fillPolygon(tri, Color::rgb(0xffc21f));
    p.strokePolygon(tri, 3, kInk);
    // The bar's width and the dot's radius are fixed pixels and only their places follow `size`.
    // At 14 the bar ends about 2.4 below `at` and the dot begins at 2.6, just clear of it.
    p.fillRoundedRect({at.x - 2.5f, at.y - size * 0.45f, 5, size * 0.62f}, 2.5f, kInk);
    p.fillCircle({at.x, at.y + size * 0.4f}, 3, kInk);
}

Image paintLip(Pit kind, Color glow) {
    // Only the width and the pool are taken from the look. The light comes from the parameter,
    // because pitLips paints a Breach in three colours.
    PitLook look = pitLook(kind);
    // The lip is wider than the gap: the torn deck ends reach in from both sides.
    const float margin = kLipMargin;
    // pitLips gives the cache a size worked out by the same formula, so the two must change
    // together. A Breach is 150 + 80 = 230 pixels wide, with its gap from 40 to 190.
    const int w = int(look.width * 100 + 2 * margin), h = kLipHeight;
    const float gx0 = margin, gx1 = w - margin;
    Image img(w, h);
    Painter p(img);
    // The gap: dark, lit from below near the top only, so it runs into the (neutral) shaft.
    p.fillRect({gx0, 0, gx1 - gx0, float(h)}, kShaftTop);
    // Broken deck ends: jagged plates over the gap's edges, hazard bands on top.
    for (int side = 0; side < 2; ++side) {
        // `dir` points into the gap, so one list of offsets serves both ends mirrored. On the left
        // the plate juts out to x = 58 at height 18 and draws back to 38 at the bottom.
        float edge = side == 0 ? gx0 : gx1, dir = side == 0 ? 1.f : -1.f;
        float outer = side == 0 ? 0 : float(w);
        std::vector<Vec2> plate = {{outer, 4},           {edge + dir * 10, 4},  {edge + dir * 18, 18},
                                   {edge + dir * 6, 30}, {edge + dir * 14, 44}, {edge - dir * 2, 60},
                                   {outer, 60}};
        p.fillPolygon(plate, Fill::linear({0, 0}, Color::rgb(0x8d9bb8), {0, 60}, Color::rgb(0x3c4663)));
        p.strokePolygon(plate, 3, kInk);
        // Both bands overhang the gap by 6 pixels: for a Breach they cover 0 to 46 and 184 to 230.
        float bx = side == 0 ? 0 : edge - 6;
        hazardStripes(p, {bx, 0, side == 0 ? edge + 6 : float(w) - bx, 12});
        // Sparking cable hanging from the torn end.
        Vec2 from{edge + dir * 6, 36};
        std::vector<Vec2> cable = {from, from + Vec2{dir * 6, 14}, from + Vec2{dir * 2, 26}};
        p.polyline(cable, 3, kInk);
        p.setBlend(pf::Blend::Add);
        p.fillCircle(cable.back(), 7,
                     Fill::radial(cable.back(), 7, Color::rgb(0xfff2a0, 0.95f), Color::rgb(0xffd040, 0)));
        // Without this the second side's plate would be added to the dark gap as light instead of
        // covering it.
        p.setBlend(pf::Blend::Normal);
    }
    if (look.liquid) {
        // Bubbling pool a little below the deck.
        float y = 48;
        // Painted over the plates, so it hides the torn ends below height 48. It darkens to the
        // shaft's colour at the bottom edge, where the shaft picture takes over.
        p.fillRect({gx0, y, gx1 - gx0, float(h) - y},
                   Fill::linear({0, y}, pf::shade(glow, 0.2f), {0, float(h)}, kShaftTop));
        p.fillRect({gx0, y, gx1 - gx0, 4}, pf::shade(glow, 0.6f));
        for (int b = 0; b < 5; ++b) {
            // Spread evenly with 14 pixels free at both walls: for the Acid gap, 40 to 230, the
            // centres are 40.5 apart from 54 to 216, at heights 60 and 74 by turns.
            Vec2 c{gx0 + 14 + b * (gx1 - gx0 - 28) / 4, y + 12 + (b % 2) * 14.f};
            p.strokeCircle(c, 4 + (b % 3), 2, pf::shade(glow, 0.6f));
        }
    }
    // The light rising out of the hole.
    p.setBlend(pf::Blend::Add);
    // Fades to nothing at the bottom edge, so the tint does not break off where the shaft begins.
    p.fillRect({gx0, 12, gx1 - gx0, float(h) - 12},
               Fill::linear({0, 12}, glow.withAlpha(0.55f), {0, float(h)}, glow.withAlpha(0)));
    p.setBlend(pf::Blend::Normal);
    // Stands on the left plate only, at {20, 26}. It spans about 7 to 33 across, within the 40
    // pixel margin, and its tip at height 12 touches the lower edge of the hazard band.
    warningSign(p, {margin * 0.5f, -4 + 30}, 14);
    return img;
}

}  // namespace

// The gap alone. A lip picture is 0.8 units wider, 40 pixels on each side at 100 to the unit.
float pitWidth(Pit kind) { return pitLook(kind).width; }

const std::vector<pf::SpriteRef>& pitLips(Pit kind) {
    return ::art::detail::cachedSprites("runner-pit-lips-" + std::to_string(int(kind)), [&] {
        std::vector<SpriteRef> v;
        PitLook look = pitLook(kind);
        std::vector<Color> glows = {look.glow};
        // A Breach comes in three lights and the other kinds in one. The index in the name and the
        // colour in the key keep the pictures apart in the cache.
        if (kind == Pit::Breach) glows = {look.glow, Color::rgb(0xff9a1f), Color::rgb(0x3cc8ff)};
        const int w = int(look.width * 100 + 2 * kLipMargin);
        for (Color g : glows) {
            const std::string name = "runner_pit_lip_" + std::to_string(int(kind)) + "_" + std::to_string(v.size());
            v.push_back(sprite(name, name + "-" + colorKey(g), w, kLipHeight, [kind, g] { return paintLip(kind, g); },
                               {0.5f, 1.f}));
        }
        return v;
    });
}

pf::SpriteRef pitShaft(Pit kind) {
    PitLook look = pitLook(kind);
    // Smooth, so painted at 20 pixels a unit and drawn stretched.
    constexpr float ppu = 20;
    // Ten units deep: a Breach shaft is 30 x 200 pixels. The same ppu has to reach the sprite
    // below, or it would be drawn at the wrong size.
    const int w = int(look.width * ppu), h = int(10 * ppu);
    return keptSprite(
        "runner_pit_shaft_" + std::to_string(int(kind)), "pit_shaft_" + std::to_string(int(kind)), w, h,
        [w, h] {
            Image img(w, h);
            for (int y = 0; y < h; ++y) {
                float t = y / float(h);
                // The darkest colour is reached at t = 0.4, row 80 of 200, and holds from there
                // down.
                Color c = pf::mix(kShaftTop, Color::rgb(0x030207), std::min(1.f, t * 2.5f));
                for (int x = 0; x < w; ++x) {
                    // Only the three outer columns on each side are darkened: the first by about a
                    // third, the third by about 0.07, and from the fourth on `edge` is above 1 and
                    // the colour stays.
                    float edge = std::min(x + 0.5f, w - x - 0.5f) / 3.f;  // darker walls
                    img.at(x, y) = pf::packRGBA(pf::shade(c, -0.4f * (1 - std::min(1.f, edge))));
                }
            }
            return img;
        },
        {0.5f, 1}, ppu);
}

pf::SpriteRef particle() {
    // A streak of glowing dust, drawn out along its drift.
    constexpr int w = 28, h = 10;
    return keptSprite("runner_particle", "particle", w, h, [](Painter& p) {
        Vec2 c{w / 2.f, h / 2.f};
        p.setBlend(pf::Blend::Add);
        p.fillEllipse(c, {13.5f, 4.5f}, Fill::radial(c, 13.5f, Color::rgb(0x9fe8ff, 0.75f), Color::rgb(0x7a6bff, 0)));
        // The bright core sits 3 pixels right of the middle, the way Chastica drifts, which gives
        // the streak a head and a tail.
        p.fillEllipse(c + Vec2{3, 0}, {5, 2.2f}, Color::rgb(0xf2fcff, 0.95f));
    });
}

}  // namespace runner::art
