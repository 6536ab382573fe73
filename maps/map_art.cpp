/*
 * Draws a map's ship from its MapData with vector shapes, as one picture or as overlapping pieces.
 * The ShipPicture constructor works out the bounds, the hull's extra parts and the areas that can
 * hold paint; its const paint() then draws whichever pixel window is asked for, so several threads
 * can share one ship. mapPieces() makes sprites that paint themselves on demand through a
 * PieceJob, and paintSoon() may start those jobs early on threads. The rest makes crew pictures at
 * map size and the knife icon.
 */
#include "maps/map_art.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "app/art/art_common.h"
#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/render/paint.h"
#include "platform/render/resample.h"

namespace maps {

namespace {

using pf::Color;
using pf::Fill;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

using ::art::detail::kInk;

// World rectangles and points (y up) into picture pixels (y down).
struct Canvas {
    pf::Image& img;
    Painter p;
    Vec2 topLeft;  // world point of pixel (0, 0)
    float ppu;

    // `i` holds the picture's pixels from (ox, oy) on.
    Canvas(pf::Image& i, Vec2 tl, float scale, int ox = 0, int oy = 0)
        : img(i), p(i, ox, oy), topLeft(tl), ppu(scale) {}
    // The y axis turns over here. With topLeft (-10, 5) and 50 pixels per unit, the world point
    // (-9, 4) becomes pixel (50, 50).
    Vec2 pt(Vec2 w) const { return {(w.x - topLeft.x) * ppu, (topLeft.y - w.y) * ppu}; }
    // A world rectangle is anchored at its lower edge and a pixel one at its upper edge, so the
    // top row comes from w.y + w.h. Passing w.y alone would shift the box down by its own height.
    Rect box(const Rect& w) const {
        return {(w.x - topLeft.x) * ppu, (topLeft.y - w.y - w.h) * ppu, w.w * ppu, w.h * ppu};
    }
    float u(float world) const { return world * ppu; }

    void rect(const Rect& w, float corner, const Fill& f) { p.fillRoundedRect(box(w), u(corner), f); }
    // The stroke goes on after the fill so the ink lies over the fill's edge. Corner and line are
    // world units like the rectangle: 0.07 at 50 pixels per unit is a line of 3.5 pixels.
    void inked(const Rect& w, float corner, const Fill& f, float line = 0.07f) {
        Rect b = box(w);
        p.fillRoundedRect(b, u(corner), f);
        p.strokeRoundedRect(b, u(corner), u(line), kInk);
    }
    void circle(Vec2 c, float r, const Fill& f) { p.fillCircle(pt(c), u(r), f); }
    void inkedCircle(Vec2 c, float r, const Fill& f, float line = 0.07f) {
        p.fillCircle(pt(c), u(r), f);
        p.strokeCircle(pt(c), u(r), u(line), kInk);
    }
    void line(Vec2 a, Vec2 b, float w, const Fill& f) { p.line(pt(a), pt(b), u(w), f); }
    // A line of 0 leaves the shape without ink, as the thruster's flame needs.
    void poly(const std::vector<Vec2>& world, const Fill& f, float line = 0.07f) {
        std::vector<Vec2> px;
        for (auto& v : world) px.push_back(pt(v));
        p.fillPolygon(px, f);
        if (line > 0) p.strokePolygon(px, u(line), kInk);
    }
};

// Moves all four sides out by d, so the size gains 2d: {1, 1, 4, 2} grown by 0.5 is {0.5, 0.5, 5,
// 3}. Through inset() the same sum shrinks, and a side shorter than 2d comes out negative.
Rect grow(const Rect& r, float d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }
Rect inset(const Rect& r, float d) { return grow(r, -d); }
Vec2 mid(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
Color dark(Color c, float a = 0.18f) { return pf::shade(c, -a); }
Color light(Color c, float a = 0.18f) { return pf::shade(c, a); }

// Unknown kinds are told once (while the ship is set up, not on a painting thread: see
// ShipPicture).
std::mutex toldMutex;

// ---- floors --------------------------------------------------------------------------

void paintFloor(Canvas& c, const Rect& r, const std::string& style, Color tint) {
    // The tint covers the whole rectangle first and the styles draw over it. Each named style
    // returns when done; a name that matches none of them ends up with the deck plates at the
    // bottom.
    c.rect(r, 0, tint);
    Color line = dark(tint, 0.16f);
    Color hi = light(tint, 0.1f);
    float x1 = r.x + r.w, y1 = r.y + r.h;
    if (style == "tiles") {
        // The parity of the two floored coordinates makes the checkerboard, and it holds below
        // zero too: (-1, 0) sums to -1, whose remainder is -1, so it stays plain, while (-1, -1)
        // is lit. The 1e-3 keeps rounding from adding a sliver at the far edge, and std::min cuts
        // the last tile, to 0.5 in a room 4.5 wide.
        for (float y = r.y; y < y1 - 1e-3f; y += 1)
            for (float x = r.x; x < x1 - 1e-3f; x += 1)
                if ((static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) % 2 == 0)
                    c.rect({x, y, std::min(1.f, x1 - x), std::min(1.f, y1 - y)}, 0, light(tint, 0.08f));
        return;
    }
    if (style == "grate") {
        // Slats start a quarter unit in, so a corridor of whole or half units has the same gap at
        // both edges: one 3 high gets slats from 0.25 to 2.75.
        for (float y = r.y + 0.25f; y < y1; y += 0.5f) c.line({r.x + 0.05f, y}, {x1 - 0.05f, y}, 0.07f, line);
        for (float x = r.x + 2; x < x1; x += 2) c.line({x, r.y + 0.05f}, {x, y1 - 0.05f}, 0.1f, dark(tint, 0.3f));
        return;
    }
    if (style == "carpet") {
        c.p.strokeRoundedRect(c.box(inset(r, 0.45f)), c.u(0.2f), c.u(0.12f), light(tint, 0.15f));
        c.p.strokeRoundedRect(c.box(inset(r, 0.7f)), c.u(0.2f), c.u(0.05f), dark(tint, 0.12f));
        return;
    }
    if (style == "wood") {
        int n = 0;
        // Boards are half a unit high. Even rows have their first joint at 1.8 and odd rows at
        // 0.8, so with joints 2 apart those of neighbouring rows never line up.
        for (float y = r.y; y < y1 - 1e-3f; y += 0.5f, ++n) {
            c.line({r.x, y}, {x1, y}, 0.04f, line);
            for (float x = r.x + (n % 2 ? 0.8f : 1.8f); x < x1; x += 2)
                c.line({x, y}, {x, std::min(y1, y + 0.5f)}, 0.04f, line);
        }
        return;
    }
    // plates: square deck plates with a lit edge and rivets.
    for (float x = r.x + 1.5f; x < x1 - 0.2f; x += 1.5f) {
        c.line({x, r.y}, {x, y1}, 0.05f, line);
        c.line({x + 0.05f, r.y}, {x + 0.05f, y1}, 0.03f, hi);
    }
    // Seams stop 0.2 short of the far edge, here and in the loop above, so no very thin plate is
    // left there. A side of 6.1 has seams at 1.5, 3 and 4.5, and its last plate is 1.6.
    for (float y = r.y + 1.5f; y < y1 - 0.2f; y += 1.5f) {
        c.line({r.x, y}, {x1, y}, 0.05f, line);
        c.line({r.x, y - 0.05f}, {x1, y - 0.05f}, 0.03f, hi);
    }
    for (float x = r.x + 0.2f; x < x1; x += 1.5f)
        for (float y = r.y + 0.2f; y < y1; y += 1.5f) c.circle({x, y}, 0.05f, line);
}

// ---- furniture -------------------------------------------------------------------------

const Color kMetal = Color::rgb(0xb8c2d6);
const Color kMetalDark = Color::rgb(0x6f7a93);
const Color kGlow = Color::rgb(0x6ff2ff);
const Color kScreen = Color::rgb(0x2fd3a0);
const Color kWood = Color::rgb(0xa0683c);

// Draws a lit screen in a dark frame. The frame takes 0.08 from each side whatever the size, so a
// screen of 0.9 by 0.45 has 0.74 by 0.29 left to glow. The gradient starts at r.y + r.h, the upper
// edge, which is the brighter one.
void screenIn(Canvas& c, const Rect& r, Color glow) {
    c.inked(r, 0.06f, Color::rgb(0x13263a), 0.05f);
    c.rect(inset(r, 0.08f), 0.04f,
           Fill::linear(c.pt({r.x, r.y + r.h}), light(glow, 0.25f), c.pt({r.x, r.y}), dark(glow, 0.25f)));
    c.line({r.x + 0.15f, r.y + r.h * 0.6f}, {r.x + r.w * 0.55f, r.y + r.h * 0.6f}, 0.05f, light(glow, 0.6f));
}

// Chooses a drawing by the prop's kind and paints it back to front inside prop.rect. Round shapes
// are sized by s, the shorter side, so they fit a long rectangle as well. It runs on painting
// threads and may run more than once for the same prop, for neighbouring pieces, so a branch must
// give the same shapes each time and share no unguarded state.
void paintProp(Canvas& c, const Prop& prop) {
    const Rect& r = prop.rect;
    const std::string& k = prop.kind;
    Vec2 m = mid(r);
    float s = std::min(r.w, r.h);
    if (k == "engine") {
        // A big drive seen from above: the nozzle bell to the left, its glow, ribs and pipes.
        c.inked(r, s * 0.45f, Fill::linear(c.pt({m.x, r.y + r.h}), kMetal, c.pt({m.x, r.y}), kMetalDark));
        for (float x = r.x + r.w * 0.3f; x < r.x + r.w * 0.9f; x += r.w * 0.15f)
            c.line({x, r.y + 0.15f}, {x, r.y + r.h - 0.15f}, 0.08f, dark(kMetal, 0.3f));
        c.inkedCircle(
            {r.x + s * 0.45f, m.y}, s * 0.38f,
            Fill::radial(c.pt({r.x + s * 0.45f, m.y}), c.u(s * 0.38f), Color::rgb(0xfff3b0), Color::rgb(0xff7a2a)));
        c.circle({r.x + s * 0.45f, m.y}, s * 0.16f, Color::rgb(0xffffff));
        c.inked({r.x + r.w * 0.78f, r.y + r.h * 0.2f, r.w * 0.16f, r.h * 0.6f}, 0.1f, Color::rgb(0xe3b341));
    } else if (k == "reactor") {
        c.inkedCircle(m, s * 0.5f, kMetalDark);
        c.inkedCircle(m, s * 0.4f, Color::rgb(0x2b3350));
        c.circle(m, s * 0.34f, Fill::radial(c.pt(m), c.u(s * 0.34f), Color::rgb(0xe8ffff), kGlow.withAlpha(0.85f)));
        // Six steps of 1.0472 radians make 6.2832, a full turn, so the marks are evenly spaced.
        // They run from 0.4 s to 0.5 s, bridging the inner and the outer ring.
        for (int i = 0; i < 6; ++i) {
            float a = i * 1.0472f;
            c.line({m.x + std::cos(a) * s * 0.4f, m.y + std::sin(a) * s * 0.4f},
                   {m.x + std::cos(a) * s * 0.5f, m.y + std::sin(a) * s * 0.5f}, 0.1f, kInk);
        }
        c.circle(m, s * 0.12f, Color::white());
    } else if (k == "panel") {
        c.inked(r, 0.12f, Color::rgb(0x56607a));
        // One lamp and switch for each 0.6 of width, but at least two. A panel 2 wide gives 3.33,
        // cut to 3, and the half step in x centres them in their slots at 0.33, 1 and 1.67.
        int n = std::max(2, static_cast<int>(r.w / 0.6f));
        for (int i = 0; i < n; ++i) {
            float x = r.x + (i + 0.5f) * r.w / n;
            Color lamp = i % 3 == 0 ? Color::rgb(0xff5a5a) : i % 3 == 1 ? Color::rgb(0xffd24a) : Color::rgb(0x5aff8a);
            c.circle({x, r.y + r.h * 0.72f}, 0.09f, lamp);
            c.inked({x - 0.1f, r.y + r.h * 0.2f, 0.2f, r.h * 0.3f}, 0.05f, Color::rgb(0xd8dde8), 0.04f);
        }
    } else if (k == "wires") {
        Color cols[3] = {Color::rgb(0xe84b4b), Color::rgb(0xf2c230), Color::rgb(0x3f8cff)};
        // Each wire is a sine sampled at nine points, with i added to the phase so the three don't
        // run parallel. The ink goes first and is 0.06 wider, which leaves 0.03 of outline on both
        // sides of the colour.
        for (int i = 0; i < 3; ++i) {
            std::vector<Vec2> pts;
            for (int j = 0; j <= 8; ++j) {
                float t = j / 8.f;
                pts.push_back(
                    c.pt({r.x + t * r.w, r.y + r.h * (0.25f + 0.25f * i) + std::sin(t * 6.3f + i) * r.h * 0.12f}));
            }
            c.p.polyline(pts, c.u(0.13f), kInk);
            c.p.polyline(pts, c.u(0.07f), cols[i]);
        }
    } else if (k == "monitors" || k == "console" || k == "desk") {
        Color top = k == "desk" ? kWood : Color::rgb(0x4a5570);
        c.inked(r, 0.12f, Fill::linear(c.pt({m.x, r.y + r.h}), light(top, 0.1f), c.pt({m.x, r.y}), dark(top, 0.1f)));
        // A desk gets a sheet of paper and a dark pad, and returns before the screens and the row
        // of buttons.
        if (k == "desk") {
            c.inked({r.x + r.w * 0.15f, r.y + r.h * 0.3f, r.w * 0.25f, r.h * 0.45f}, 0.02f, Color::rgb(0xf4f1e6),
                    0.04f);
            c.inked({r.x + r.w * 0.55f, r.y + r.h * 0.35f, r.w * 0.3f, r.h * 0.4f}, 0.04f, Color::rgb(0x303848), 0.04f);
            return;
        }
        // A console has one screen across its width; monitors have one for each 1.1 units and at
        // least two. At 3.6 wide that is 3 slots of 1.2, each holding a screen 0.912 wide with
        // equal margins.
        int n = k == "monitors" ? std::max(2, static_cast<int>(r.w / 1.1f)) : 1;
        for (int i = 0; i < n; ++i) {
            float w = r.w / n;
            Color glow = k == "monitors" ? (i % 2 ? Color::rgb(0x4fa8ff) : kScreen) : Color::rgb(0x4fa8ff);
            screenIn(c, {r.x + i * w + w * 0.12f, r.y + r.h * 0.4f, w * 0.76f, r.h * 0.45f}, glow);
        }
        for (float x = r.x + 0.3f; x < r.x + r.w - 0.2f; x += 0.3f)
            c.circle({x, r.y + r.h * 0.2f}, 0.06f, Color::rgb(0xffd24a));
    } else if (k == "dish") {
        c.inked({m.x - s * 0.12f, r.y, s * 0.24f, r.h * 0.5f}, 0.05f, kMetalDark);
        c.inkedCircle(m, s * 0.46f, Fill::radial(c.pt(m), c.u(s * 0.46f), Color::white(), Color::rgb(0xaab6cc)));
        c.p.strokeCircle(c.pt(m), c.u(s * 0.3f), c.u(0.04f), kMetalDark);
        c.p.strokeCircle(c.pt(m), c.u(s * 0.15f), c.u(0.04f), kMetalDark);
        c.inkedCircle(m, s * 0.07f, Color::rgb(0xff5a5a), 0.04f);
    } else if (k == "shield") {
        // Hexagonal emitters in a honeycomb.
        float hr = std::min(0.7f, s * 0.3f);
        // The centres stay hr away from the edges, so the emitters keep inside the rectangle; the
        // 1e-3 saves a last one that fits exactly. A shield of 6 by 2 has hr 0.6, which gives one
        // row with emitters at 0.6, 1.86, 3.12 and 4.38.
        for (float y = r.y + hr; y <= r.y + r.h - hr + 1e-3f; y += hr * 1.75f)
            for (float x = r.x + hr; x <= r.x + r.w - hr + 1e-3f; x += hr * 2.1f) {
                std::vector<Vec2> hex;
                for (int i = 0; i < 6; ++i)
                    hex.push_back({x + std::cos(i * 1.0472f) * hr, y + std::sin(i * 1.0472f) * hr});
                c.poly(hex, Fill::radial(c.pt({x, y}), c.u(hr), Color::rgb(0xbff6ff), Color::rgb(0x3d8fe0)), 0.06f);
                c.circle({x, y}, hr * 0.3f, Color::white());
            }
    } else if (k == "bed" || k == "medbed") {
        c.inked(r, 0.15f, kMetalDark);
        Color sheet = k == "medbed" ? Color::rgb(0xe8f4ff) : Color::rgb(0x7aa7e8);
        c.inked(inset(r, 0.12f), 0.12f, sheet, 0.04f);
        // The pillow goes to the left end of a wide bed and to the upper end of a tall one, where
        // y is larger. A square bed counts as tall.
        bool wide = r.w > r.h;
        Rect pillow = wide ? Rect{r.x + 0.2f, r.y + 0.2f, r.w * 0.22f, r.h - 0.4f}
                           : Rect{r.x + 0.2f, r.y + r.h * 0.75f, r.w - 0.4f, r.h * 0.18f};
        c.inked(pillow, 0.1f, Color::white(), 0.04f);
        // The comma joins both strokes of the cross into one statement, so the if covers the pair
        // without braces.
        if (k == "medbed")
            c.line({m.x - s * 0.2f, m.y}, {m.x + s * 0.2f, m.y}, 0.12f, Color::rgb(0xff4a5a)),
                c.line({m.x, m.y - s * 0.2f}, {m.x, m.y + s * 0.2f}, 0.12f, Color::rgb(0xff4a5a));
    } else if (k == "locker") {
        // Doors are laid along the longer side, one for each 0.8 units and at least one: a locker
        // of 2 by 1 gives 2.5, cut to 2 doors of 1 unit each. A square locker stacks its doors
        // upwards.
        int n = std::max(1, static_cast<int>((r.w > r.h ? r.w : r.h) / 0.8f));
        for (int i = 0; i < n; ++i) {
            Rect d =
                r.w > r.h ? Rect{r.x + i * r.w / n, r.y, r.w / n, r.h} : Rect{r.x, r.y + i * r.h / n, r.w, r.h / n};
            c.inked(d, 0.05f, i % 2 ? Color::rgb(0x5b8bd6) : Color::rgb(0x4c79c2), 0.05f);
            Vec2 dm = mid(d);
            c.line({dm.x - 0.15f, dm.y + 0.1f}, {dm.x + 0.15f, dm.y + 0.1f}, 0.04f, kInk);
            c.line({dm.x - 0.15f, dm.y - 0.05f}, {dm.x + 0.15f, dm.y - 0.05f}, 0.04f, kInk);
        }
    } else if (k == "table") {
        // A round table with chairs about it.
        float tr = s * 0.32f;
        // The chairs sit 0.42 s from the middle with a radius of 0.08 s, so they reach 0.5 s, the
        // edge of the rectangle. Moving them further out would take them beyond the prop's own
        // area.
        for (int i = 0; i < 6; ++i) {
            float a = i * 1.0472f + 0.5f;
            c.inkedCircle({m.x + std::cos(a) * s * 0.42f, m.y + std::sin(a) * s * 0.42f}, s * 0.08f,
                          Color::rgb(0xd9534f), 0.04f);
        }
        c.inkedCircle(m, tr,
                      Fill::radial(c.pt({m.x + tr * 0.3f, m.y + tr * 0.3f}), c.u(tr * 1.3f), Color::white(),
                                   Color::rgb(0xb9c4d8)));
        c.circle({m.x - tr * 0.3f, m.y}, tr * 0.18f, Color::rgb(0xffb347));
    } else if (k == "crate") {
        c.inked(r, 0.08f, Color::rgb(0xc9924f));
        c.p.strokeRoundedRect(c.box(inset(r, 0.12f)), 0, c.u(0.05f), Color::rgb(0x7a5128));
        c.line({r.x + 0.15f, r.y + 0.15f}, {r.x + r.w - 0.15f, r.y + r.h - 0.15f}, 0.08f, Color::rgb(0x7a5128));
        c.line({r.x + 0.15f, r.y + r.h - 0.15f}, {r.x + r.w - 0.15f, r.y + 0.15f}, 0.08f, Color::rgb(0x7a5128));
    } else if (k == "shelf") {
        c.inked(r, 0.06f, Color::rgb(0x6d4b2f));
        Color books[5] = {Color::rgb(0xd9534f), Color::rgb(0x5bc0de), Color::rgb(0xf0ad4e), Color::rgb(0x5cb85c),
                          Color::rgb(0xe8e1c8)};
        bool wide = r.w > r.h;
        float len = wide ? r.w : r.h;
        int i = 0;
        // Books are 0.17 thick on a step of 0.22, leaving gaps of 0.05. Multiplying by 7 before
        // taking the remainder gives the colours 0, 2, 4, 1, 3 and then round again, so neighbours
        // always differ.
        for (float t = 0.1f; t < len - 0.2f; t += 0.22f, ++i) {
            Rect b = wide ? Rect{r.x + t, r.y + 0.1f, 0.17f, r.h - 0.2f} : Rect{r.x + 0.1f, r.y + t, r.w - 0.2f, 0.17f};
            c.rect(b, 0.02f, books[(i * 7) % 5]);
        }
    } else if (k == "tank") {
        c.inkedCircle(m, s * 0.45f,
                      Fill::radial(c.pt({m.x - s * 0.1f, m.y + s * 0.1f}), c.u(s * 0.5f), Color::rgb(0xc8ffd8),
                                   Color::rgb(0x2fa866)));
        c.inkedCircle(m, s * 0.18f, kMetal, 0.05f);
        c.circle({m.x - s * 0.18f, m.y + s * 0.2f}, s * 0.07f, Color::white().withAlpha(0.8f));
    } else if (k == "plant") {
        c.inkedCircle(m, s * 0.42f, Color::rgb(0x8a5a3b));
        // Five steps of 1.2566 radians close the circle. The leaves overlap one another and leave
        // an uneven middle, which the light circle after the loop covers.
        for (int i = 0; i < 5; ++i) {
            float a = i * 1.2566f;
            c.inkedCircle({m.x + std::cos(a) * s * 0.2f, m.y + std::sin(a) * s * 0.2f}, s * 0.2f, Color::rgb(0x4caf50),
                          0.04f);
        }
        c.circle(m, s * 0.12f, Color::rgb(0x7ddc6f));
    } else if (k == "capsule") {
        c.p.fillEllipse(c.pt(m), {c.u(r.w / 2), c.u(r.h / 2)},
                        Fill::linear(c.pt({m.x, r.y + r.h}), Color::white(), c.pt({m.x, r.y}), Color::rgb(0x9aa8c0)));
        c.p.strokeEllipse(c.pt(m), {c.u(r.w / 2), c.u(r.h / 2)}, c.u(0.07f), kInk);
        c.p.fillEllipse(c.pt({m.x + r.w * 0.22f, m.y}), {c.u(r.w * 0.16f), c.u(r.h * 0.3f)}, Color::rgb(0x8fd3ee));
        c.p.strokeEllipse(c.pt({m.x + r.w * 0.22f, m.y}), {c.u(r.w * 0.16f), c.u(r.h * 0.3f)}, c.u(0.05f), kInk);
        c.line({r.x + r.w * 0.15f, r.y + 0.2f}, {r.x + r.w * 0.15f, r.y + r.h - 0.2f}, 0.06f, Color::rgb(0xd9534f));
    } else if (k == "cannon") {
        c.inked({r.x, m.y - s * 0.1f, m.x - r.x, s * 0.2f}, 0.05f, kMetalDark);  // the barrel points out to the left
        c.inkedCircle(m, s * 0.36f, Fill::radial(c.pt(m), c.u(s * 0.36f), kMetal, kMetalDark));
        c.inkedCircle(m, s * 0.16f, Color::rgb(0xd9534f), 0.05f);
    } else if (k == "jar") {
        c.inkedCircle(m, s * 0.44f, Color::rgb(0x9fe6c1).withAlpha(0.9f));
        c.circle({m.x + s * 0.05f, m.y - s * 0.05f}, s * 0.2f, Color::rgb(0xb76fd6));
        c.circle({m.x + s * 0.12f, m.y + s * 0.02f}, s * 0.06f, Color::white());
        c.circle({m.x - s * 0.2f, m.y + s * 0.22f}, s * 0.07f, Color::white().withAlpha(0.8f));
    } else if (k == "scanner" || k == "pad") {
        bool pad = k == "pad";
        Color ring = pad ? Color::rgb(0xf2c230) : Color::rgb(0x3cff9a);
        // Just the scanner's base is translucent, because withAlpha applies to the second colour
        // alone; the floor shows through it but not through the pad.
        c.circle(m, s * 0.48f, pad ? Color::rgb(0x3a3f4f) : Color::rgb(0x1f6a4d).withAlpha(0.6f));
        c.p.strokeCircle(c.pt(m), c.u(s * 0.44f), c.u(s * 0.05f), ring);
        c.p.strokeCircle(c.pt(m), c.u(s * 0.3f), c.u(s * 0.03f), ring.withAlpha(0.7f));
        if (pad) {
            // Two uprights and a crossbar of half length h draw the letter H inside the rings.
            float h = s * 0.16f;
            c.line({m.x - h, m.y - h}, {m.x - h, m.y + h}, s * 0.06f, Color::white());
            c.line({m.x + h, m.y - h}, {m.x + h, m.y + h}, s * 0.06f, Color::white());
            c.line({m.x - h, m.y}, {m.x + h, m.y}, s * 0.06f, Color::white());
        }
    } else if (k == "rocket") {
        // The tail fin comes first because the body, which starts at 5 percent of the width, has
        // to cover the fin's point at 25 percent.
        c.poly({{r.x, r.y + r.h * 0.15f}, {r.x + r.w * 0.25f, m.y}, {r.x, r.y + r.h * 0.85f}}, Color::rgb(0xd9534f));
        c.p.fillEllipse(c.pt(m), {c.u(r.w * 0.45f), c.u(r.h * 0.3f)},
                        Fill::linear(c.pt({m.x, m.y + r.h * 0.3f}), Color::white(), c.pt({m.x, m.y - r.h * 0.3f}),
                                     Color::rgb(0xa9b4c8)));
        c.p.strokeEllipse(c.pt(m), {c.u(r.w * 0.45f), c.u(r.h * 0.3f)}, c.u(0.06f), kInk);
        c.inkedCircle({m.x + r.w * 0.12f, m.y}, r.h * 0.12f, Color::rgb(0x8fd3ee), 0.05f);
    } else if (k == "sofa") {
        c.inked(r, 0.25f, Color::rgb(0x8e5bb5));
        bool wide = r.w > r.h;
        // Cushions follow the longer side, about one for each unit, inside a margin of 0.15. A
        // sofa 3 wide has three slots of 0.9, and the 0.06 taken from each cushion leaves the gap
        // between them.
        int n = std::max(1, static_cast<int>((wide ? r.w : r.h) / 1.0f));
        for (int i = 0; i < n; ++i) {
            Rect cu = wide
                          ? Rect{r.x + 0.15f + i * (r.w - 0.3f) / n, r.y + 0.15f, (r.w - 0.3f) / n - 0.06f, r.h * 0.6f}
                          : Rect{r.x + 0.15f, r.y + 0.15f + i * (r.h - 0.3f) / n, r.w * 0.6f, (r.h - 0.3f) / n - 0.06f};
            c.inked(cu, 0.15f, Color::rgb(0xb07fd6), 0.04f);
        }
    } else if (k == "counter") {
        c.inked(r, 0.08f, Color::rgb(0xe4e7ee));
        int n = std::max(1, static_cast<int>(r.w / 1.2f));
        // The third slot of each three gets a blue basin and the others a ring with an orange
        // centre. A counter 3 wide has only two slots, hence no basin.
        for (int i = 0; i < n; ++i) {
            float x = r.x + (i + 0.5f) * r.w / n;
            if (i % 3 == 2) {
                c.inked({x - 0.35f, m.y - r.h * 0.28f, 0.7f, r.h * 0.56f}, 0.12f, Color::rgb(0x8fd3ee), 0.04f);
            } else {
                c.p.strokeCircle(c.pt({x, m.y}), c.u(std::min(0.3f, r.h * 0.3f)), c.u(0.07f), Color::rgb(0x40464f));
                c.circle({x, m.y}, std::min(0.12f, r.h * 0.12f), Color::rgb(0xff7043));
            }
        }
    } else if (k == "shower") {
        // Tiled stalls with a drain, divided by glass.
        c.rect(r, 0, Color::rgb(0xbfe3f2));
        for (float x = r.x + 0.5f; x < r.x + r.w; x += 0.5f)
            c.line({x, r.y}, {x, r.y + r.h}, 0.03f, Color::rgb(0x8cc4dd));
        for (float y = r.y + 0.5f; y < r.y + r.h; y += 0.5f)
            c.line({r.x, y}, {r.x + r.w, y}, 0.03f, Color::rgb(0x8cc4dd));
        // One stall for each 1.6 of width, at least one. Glass is drawn at the left side of each
        // stall but the first, so a room part 5 wide has three stalls and two panes, with none on
        // the outer edges.
        int n = std::max(1, static_cast<int>(r.w / 1.6f));
        for (int i = 0; i < n; ++i) {
            float x = r.x + (i + 0.5f) * r.w / n;
            c.inkedCircle({x, m.y}, 0.16f, kMetal, 0.04f);
            for (int d = 0; d < 4; ++d)
                c.circle({x + 0.3f * std::cos(d * 1.57f + 0.7f), m.y + 0.35f * std::sin(d * 1.57f + 0.7f)}, 0.05f,
                         Color::rgb(0x4fa8ff));
            if (i > 0)
                c.line({r.x + i * r.w / n, r.y + 0.1f}, {r.x + i * r.w / n, r.y + r.h - 0.1f}, 0.08f,
                       Color::white().withAlpha(0.8f));
        }
    } else if (k == "window") {
        // A big window in the hull: deep space and a few stars.
        c.inked(r, 0.2f, Color::rgb(0x0b1030), 0.1f);
        c.rect(inset(r, 0.12f), 0.15f,
               Fill::linear(c.pt({m.x, r.y + r.h}), Color::rgb(0x1b2a6b), c.pt({m.x, r.y}), Color::rgb(0x070b1e)));
        // The stars come from fractions of multiples of i, not from a random source, because a
        // window lying across two pieces is painted once for each and both must agree. There are
        // two for each square unit: a window of 4 by 1 has 8, and the star with i = 1 lies at
        // 0.618 across and 0.714 up.
        for (int i = 0; i < static_cast<int>(r.w * r.h * 2); ++i) {
            float fx = std::fmod(i * 0.618f, 1.f), fy = std::fmod(i * 0.414f + 0.3f, 1.f);
            c.circle({r.x + 0.2f + fx * (r.w - 0.4f), r.y + 0.2f + fy * (r.h - 0.4f)}, 0.03f + 0.03f * (i % 3),
                     Color::white().withAlpha(0.85f));
        }
        c.p.strokeRoundedRect(c.box(inset(r, 0.12f)), c.u(0.15f), c.u(0.08f), Color::rgb(0x9fb4d8));
    } else if (k == "vent") {
        c.inked(r, 0.05f, Color::rgb(0x3a4050), 0.05f);
        for (float y = r.y + 0.12f; y < r.y + r.h - 0.05f; y += 0.14f)
            c.line({r.x + 0.1f, y}, {r.x + r.w - 0.1f, y}, 0.05f, kInk);
    } else if (k == "rug") {
        c.rect(r, s * 0.3f, Color::rgb(0xc0392b).withAlpha(0.85f));
        c.p.strokeRoundedRect(c.box(inset(r, 0.15f)), c.u(s * 0.25f), c.u(0.06f), Color::rgb(0xf5c16c));
    } else if (k == "chair") {
        c.inkedCircle(m, s * 0.4f, Color::rgb(0x5d6d8a), 0.05f);
        c.circle(m, s * 0.24f, Color::rgb(0x8595b5));
    } else {
        // insert() reports true just the first time a name goes in, so a kind used by many props
        // is logged once in the process. The box drawn afterwards keeps the prop visible on the
        // map.
        static std::set<std::string> told;
        std::lock_guard lock(toldMutex);  // pieces are painted on several threads
        if (told.insert(k).second) pf::log::warning("map art: unknown furniture \"" + k + "\", drawn as a box");
        c.inked(r, 0.1f, kMetalDark);
    }
}

void paintDecor(Canvas& c, const Decor& d) {
    const Rect& r = d.rect;
    Vec2 m = mid(r);
    if (d.kind == "thruster" || d.kind == "thruster-right") {
        bool right = d.kind == "thruster-right";
        // The flame first, then the bell over its root.
        float fx0 = right ? r.x + r.w * 0.4f : r.x, fx1 = right ? r.x + r.w : r.x + r.w * 0.6f;
        // The flame takes 60 percent of the width and the bell 45, so they share 5 percent, where
        // the bell hides the flame's root. For the plain kind the flame runs from 0 to 0.6 and the
        // bell from 0.55 to 1; the right one is its mirror image.
        Vec2 tip{right ? fx1 : fx0, m.y};
        Vec2 root{right ? fx0 : fx1, m.y};
        c.poly({{root.x, r.y + r.h * 0.15f}, tip, {root.x, r.y + r.h * 0.85f}},
               Fill::linear(c.pt(root), Color::rgb(0xfff1a8), c.pt(tip), Color::rgb(0xff6a2a).withAlpha(0)), 0);
        // The white core has the same root but ends halfway to the tip, so only the outer flame
        // fades out to nothing.
        c.poly({{root.x, r.y + r.h * 0.3f}, {(root.x + tip.x) / 2, m.y}, {root.x, r.y + r.h * 0.7f}},
               Color::white().withAlpha(0.8f), 0);
        Rect bell = right ? Rect{r.x, r.y, r.w * 0.45f, r.h} : Rect{r.x + r.w * 0.55f, r.y, r.w * 0.45f, r.h};
        c.inked(bell, 0.15f, Fill::linear(c.pt({m.x, r.y + r.h}), kMetal, c.pt({m.x, r.y}), kMetalDark), 0.08f);
    } else if (d.kind == "antenna") {
        c.line({m.x, r.y}, {m.x, r.y + r.h}, 0.12f, kInk);
        c.line({m.x, r.y}, {m.x, r.y + r.h}, 0.06f, kMetal);
        // The ball is centred on the upper edge, so it sticks out of the rectangle. A larger one
        // needs a larger margin where the constructor lists the painted areas, or a piece holding
        // just its top could be left out.
        c.inkedCircle({m.x, r.y + r.h}, 0.22f, Color::rgb(0xff5a5a), 0.05f);
    } else if (d.kind == "fin") {
        c.poly({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w * 0.3f, r.y + r.h}},
               Fill::linear(c.pt({m.x, r.y + r.h}), Color::rgb(0xd9534f), c.pt({m.x, r.y}), Color::rgb(0x8f2a2a)),
               0.08f);
    } else if (d.kind == "fin-down") {
        c.poly({{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w * 0.3f, r.y}},
               Fill::linear(c.pt({m.x, r.y}), Color::rgb(0xd9534f), c.pt({m.x, r.y + r.h}), Color::rgb(0x8f2a2a)),
               0.08f);
    } else if (d.kind == "porthole") {
        c.inkedCircle(m, std::min(r.w, r.h) / 2, Color::rgb(0x9fb4d8), 0.06f);
        c.circle(m, std::min(r.w, r.h) * 0.36f,
                 Fill::radial(c.pt({m.x - 0.1f, m.y + 0.1f}), c.u(std::min(r.w, r.h) * 0.4f), Color::rgb(0x5fb8ff),
                              Color::rgb(0x1b2a6b)));
    } else if (d.kind == "balloon") {
        // The airship's gas envelope above the decks.
        c.p.fillEllipse(
            c.pt(m), {c.u(r.w / 2), c.u(r.h / 2)},
            Fill::linear(c.pt({m.x, r.y + r.h}), Color::rgb(0xf0d9a8), c.pt({m.x, r.y}), Color::rgb(0xb98d52)));
        // The seams end on the envelope's outline: half is the ellipse's height at t. At t = 3/6
        // the root is 1, the full half height; at 1/6 it is the root of 1 - 4/9, about 0.745.
        // Starting at 1 and stopping before 6 skips the two tips, where the height is zero.
        for (int i = 1; i < 6; ++i) {
            float t = i / 6.f;
            float half = r.h / 2 * std::sqrt(1 - (2 * t - 1) * (2 * t - 1));
            c.line({r.x + t * r.w, m.y - half}, {r.x + t * r.w, m.y + half}, 0.06f, Color::rgb(0x9c7440));
        }
        c.p.strokeEllipse(c.pt(m), {c.u(r.w / 2), c.u(r.h / 2)}, c.u(0.1f), kInk);
    } else {
        static std::set<std::string> told;
        std::lock_guard lock(toldMutex);
        if (told.insert(d.kind).second) pf::log::warning("map art: unknown decoration \"" + d.kind + "\"");
    }
}

}  // namespace

// Prepares what paint() needs without making the picture. The steps build on one another: bounds,
// floors, bridges between floors, pockets left by floors and bridges, then the painted areas made
// from all of these. The parameter is moved into m_map at the start, so the body has to read m_map
// and not map.
ShipPicture::ShipPicture(MapData map, float ppu) : m_map(std::move(map)), m_ppu(ppu) {
    Rect b = m_map.bounds();
    for (auto& d : m_map.decor) {
        float x0 = std::min(b.x, d.rect.x), y0 = std::min(b.y, d.rect.y);
        float x1 = std::max(b.x + b.w, d.rect.x + d.rect.w), y1 = std::max(b.y + b.h, d.rect.y + d.rect.h);
        b = {x0, y0, x1 - x0, y1 - y0};
    }
    // The hull and its outline reach 1.5 beyond a floor, so a margin of 2 keeps them in the
    // picture. It also leaves a ring of empty cells round the hull, through which the flood fill
    // below can get to all sides.
    b = grow(b, 2.0f);
    m_bounds = b;
    m_topLeft = {b.x, b.y + b.h};
    // Rounded up so a last part of a pixel is kept: 40.3 units at 32 pixels per unit are 1289.6,
    // which makes 1290.
    m_width = static_cast<int>(std::ceil(b.w * ppu));
    m_height = static_cast<int>(std::ceil(b.h * ppu));

    for (auto& r : m_map.rooms) m_floors.push_back(r.rect);
    for (auto& h : m_map.halls) m_floors.push_back(h);
    // Narrow slits of space between neighbouring parts would read as cracks: the hull
    // closes over them.
    for (size_t i = 0; i < m_floors.size(); ++i)
        for (size_t j = i + 1; j < m_floors.size(); ++j) {
            const Rect &a = m_floors[i], &c = m_floors[j];
            // The o values are the span two floors share on an axis, the g values the gap between
            // them. Floors {0, 0, 4, 4} and {6, 1, 4, 4} share y from 1 to 4 and leave x from 4 to
            // 6 open, so the bridge is {4, 0.5, 2, 4}, half a unit longer at both ends of the
            // shared span. Floors that only meet diagonally share no span and get none, nor do
            // gaps of 6 or more.
            float ox0 = std::max(a.x, c.x), ox1 = std::min(a.x + a.w, c.x + c.w);
            float oy0 = std::max(a.y, c.y), oy1 = std::min(a.y + a.h, c.y + c.h);
            float gx0 = std::min(a.x + a.w, c.x + c.w), gx1 = std::max(a.x, c.x);
            float gy0 = std::min(a.y + a.h, c.y + c.h), gy1 = std::max(a.y, c.y);
            if (oy1 > oy0 && gx1 > gx0 && gx1 - gx0 < 6)
                m_bridges.push_back({gx0, oy0 - 0.5f, gx1 - gx0, oy1 - oy0 + 1.0f});
            if (ox1 > ox0 && gy1 > gy0 && gy1 - gy0 < 6)
                m_bridges.push_back({ox0 - 0.5f, gy0, ox1 - ox0 + 1.0f, gy1 - gy0});
        }
    // Pockets of space shut in by the hull on every side get hull too.
    {
        // The hull is drawn into a coarse grid of quarter units, the outside is flooded from the
        // border, and what is neither hull nor outside is a pocket. Rows count upwards from b.y,
        // unlike pixel rows.
        constexpr float cell = 0.25f;
        int w = static_cast<int>(std::ceil(b.w / cell)), h = static_cast<int>(std::ceil(b.h / cell));
        std::vector<unsigned char> hull(static_cast<size_t>(w) * h, 0), outside(hull.size(), 0);
        // The 1.4 and 1.1 used here are the growth and corner radius of the hull's fill in
        // paint(). They have to change together, or the pockets found would not match the hull
        // that is drawn.
        for (auto& f : m_floors) {
            // Cells whose centre the rounded hull of this floor covers.
            Rect g = grow(f, 1.4f);
            constexpr float r = 1.1f;
            int x0 = std::max(0, static_cast<int>((g.x - b.x) / cell)),
                x1 = std::min(w - 1, static_cast<int>((g.x + g.w - b.x) / cell));
            int y0 = std::max(0, static_cast<int>((g.y - b.y) / cell)),
                y1 = std::min(h - 1, static_cast<int>((g.y + g.h - b.y) / cell));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float px = b.x + (x + 0.5f) * cell, py = b.y + (y + 0.5f) * cell;
                    // dx and dy tell how far the cell's centre lies past the straight part of the
                    // sides, and are zero in the middle. Both are above zero only near a corner,
                    // where the distance must stay within the radius: a centre 0.2 in from two
                    // sides has 0.9 and 0.9, and 1.62 is more than 1.21, so it is not hull.
                    float dx = std::max({g.x + r - px, px - (g.x + g.w - r), 0.f});
                    float dy = std::max({g.y + r - py, py - (g.y + g.h - r), 0.f});
                    if (px >= g.x && px <= g.x + g.w && py >= g.y && py <= g.y + g.h && dx * dx + dy * dy <= r * r)
                        hull[y * w + x] = 1;
                }
        }
        for (auto& r : m_bridges) {
            // The half takes cell centres into account, so a cell counts when its centre is inside
            // the bridge. Edges 1 and 2 units from the left bound give 3.5 rounded up and 7.5
            // rounded down, which are cells 4 to 7.
            int x0 = std::max(0, static_cast<int>(std::ceil((r.x - b.x) / cell - 0.5f)));
            int x1 = std::min(w - 1, static_cast<int>(std::floor((r.x + r.w - b.x) / cell - 0.5f)));
            int y0 = std::max(0, static_cast<int>(std::ceil((r.y - b.y) / cell - 0.5f)));
            int y1 = std::min(h - 1, static_cast<int>(std::floor((r.y + r.h - b.y) / cell - 0.5f)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) hull[y * w + x] = 1;
        }
        // The fill starts from all border cells and keeps its own stack, as recursion could go too
        // deep on a large map. A cell may be pushed several times; the test after the pop drops
        // repeats. The x tests stop a step left or right from wrapping into the next row. Steps go
        // to four neighbours, so a gap that is open only across a corner stays shut.
        std::vector<int> todo;
        for (int x = 0; x < w; ++x) todo.push_back(x), todo.push_back((h - 1) * w + x);
        for (int y = 0; y < h; ++y) todo.push_back(y * w), todo.push_back(y * w + w - 1);
        while (!todo.empty()) {
            int k = todo.back();
            todo.pop_back();
            if (hull[k] || outside[k]) continue;
            outside[k] = 1;
            int x = k % w, y = k / w;
            if (x > 0) todo.push_back(k - 1);
            if (x + 1 < w) todo.push_back(k + 1);
            if (y > 0) todo.push_back(k - w);
            if (y + 1 < h) todo.push_back(k + w);
        }
        // Each leftover cell becomes its own square, 0.65 wide instead of 0.25, so the squares
        // overlap and leave no lines between them.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!hull[y * w + x] && !outside[y * w + x])
                    // Grown into the neighbours, over the hull's outline where it ran along the pocket.
                    m_pockets.push_back({b.x + x * cell - 0.2f, b.y + y * cell - 0.2f, cell + 0.4f, cell + 0.4f});
    }

    // Where paint can land, with two pixels for the anti-aliasing: the hull's outline round
    // every floor (furniture stands on floors), the pockets and bridges, and decorations
    // (an antenna's ball and outlines reach a quarter unit out of their rectangles).
    auto addPainted = [&](const Rect& world) {
        // Two pixels are 2 / ppu in world units. The result is kept in picture pixels with y down,
        // the same measure mayPaint() is asked in.
        Rect g = grow(world, 2 / ppu);
        m_painted.push_back({(g.x - m_topLeft.x) * ppu, (m_topLeft.y - g.y - g.h) * ppu, g.w * ppu, g.h * ppu});
    };
    // The 1.5 is the outline's path at 1.45 plus half of its 0.1 width. Whatever paint() draws has
    // to fall inside one of these rectangles, since mapPieces() makes no sprite for a piece that
    // touches none; widening a shape there means widening its margin here.
    for (auto& f : m_floors) addPainted(grow(f, 1.5f));
    for (auto& r : m_bridges) addPainted(r);
    for (auto& r : m_pockets) addPainted(r);
    for (auto& d : m_map.decor) addPainted(grow(d.rect, 0.3f));
    for (auto& p : m_map.props) addPainted(grow(p.rect, 0.3f));

    // Every decoration and piece of furniture once, where nothing is painted: what the
    // painting has to say about them (unknown kinds) is said here, on the thread setting up.
    pf::Image none(1, 1);
    // The one-pixel image stands for pixel (-1048576, -1048576) of the picture, far from any
    // shape, so the calls run their full course without leaving a mark.
    Canvas c(none, m_topLeft, m_ppu, -1 << 20, -1 << 20);
    for (auto& d : m_map.decor) paintDecor(c, d);
    for (auto& p : m_map.props) paintProp(c, p);
    for (auto& r : m_map.rooms)
        for (auto& p : r.props) paintProp(c, p);
}

// Compares the window with the listed rectangles only, so a yes can still lead to a transparent
// piece, for example beyond a rounded corner, while a no means nothing is drawn there. Rectangles
// that merely touch the window's edge do not count.
bool ShipPicture::mayPaint(int x0, int y0, int w, int h) const {
    for (const Rect& r : m_painted)
        if (r.x < x0 + w && r.x + r.w > x0 && r.y < y0 + h && r.y + r.h > y0) return true;
    return false;
}

// Goes through the whole ship back to front whatever the window, with (x0, y0) as the picture
// pixel where img begins. Pieces painted apart therefore match where they overlap. It changes no
// member, so threads may call it at once on the same ship, each with its own image.
void ShipPicture::paint(pf::Image& img, int x0, int y0) const {
    const MapData& map = m_map;
    Canvas c(img, m_topLeft, m_ppu, x0, y0);

    // Behind the hull: balloons, thrusters and fins stick out of it.
    for (auto& d : map.decor)
        if (d.kind != "porthole" && d.kind != "antenna") paintDecor(c, d);
    // Hull: every floor grown by the hull's thickness, outlined as one shape (all outlines
    // first, then all fills, so inner edges vanish).
    // (Outlines as rings: a filled shape would paint the whole hull area twice.)
    for (auto& f : m_floors) c.p.strokeRoundedRect(c.box(grow(f, 1.45f)), c.u(1.15f), c.u(0.1f), kInk);
    for (auto& f : m_floors) c.rect(grow(f, 1.4f), 1.1f, map.hull);
    // Bridges and pockets have no outline of their own. Coming after the rings, they also cover
    // the ink that ran along the gap they close, so the hull reads as one surface.
    for (auto& r : m_bridges) c.rect(r, 0, map.hull);
    for (auto& r : m_pockets) c.rect(r, 0, map.hull);
    for (auto& d : map.decor)
        if (d.kind == "porthole" || d.kind == "antenna") paintDecor(c, d);
    // Walls: a band round every floor, lit on its upper face.
    for (auto& f : m_floors)
        c.p.strokeRoundedRect(c.box(grow(f, 0.585f)), c.u(0.32f), c.u(0.07f), dark(map.wall, 0.45f));
    // All wall bands are laid before any floor. Where a corridor runs into a room's band, the
    // floor painted later covers that part and opens the passage; painting floor by floor would
    // wall it up again.
    for (auto& f : m_floors) c.rect(grow(f, 0.55f), 0.3f, map.wall);
    for (auto& f : m_floors) c.rect({f.x - 0.5f, f.y + f.h, f.w + 1.0f, 0.42f}, 0.2f, light(map.wall, 0.18f));
    // Floors: corridors, then rooms over them.
    for (auto& h : map.halls) paintFloor(c, h, "grate", map.hallFloor);
    for (auto& r : map.rooms) paintFloor(c, r.rect, r.floor, r.tint);
    // A soft shadow under the upper wall of each room.
    for (auto& r : map.rooms) {
        Rect s{r.rect.x, r.rect.y + r.rect.h - 0.35f, r.rect.w, 0.35f};
        // The strip hangs from the room's upper edge, darkest at the top with alpha 0.28 and clear
        // 0.35 lower. It comes before the furniture, which is therefore not darkened by it.
        c.rect(s, 0, Fill::linear(c.pt({0, s.y + s.h}), Color(0, 0, 0, 0.28f), c.pt({0, s.y}), Color(0, 0, 0, 0)));
    }
    for (auto& p : map.props) paintProp(c, p);
    for (auto& r : map.rooms)
        for (auto& p : r.props) paintProp(c, p);
}

// Paints the whole ship into one image. worldTopLeft is a result: the world point of pixel (0, 0),
// which the caller needs to place the picture.
pf::Image paintMap(const MapData& map, float ppu, Vec2& worldTopLeft) {
    ShipPicture ship(map, ppu);
    worldTopLeft = ship.topLeft();
    pf::Image img(ship.width(), ship.height());
    ship.paint(img);
    return img;
}

// The pieces: squares of kChunkPixels, one pixel more than the step on the right and below,
// so neighbours overlap and rounding on screen never opens a seam between them.
struct PieceRect {
    int col, row, x0, y0, w, h;
};

namespace {

// Lists the pieces row by row from the top left. If kChunkPixels were 512, a width of 1300 would
// give columns at 0, 512 and 1024 that are 513, 513 and 276 wide: the last one takes what is left
// and has no extra pixel.
std::vector<PieceRect> pieceRects(int width, int height) {
    std::vector<PieceRect> out;
    for (int y0 = 0; y0 < height; y0 += kChunkPixels)
        for (int x0 = 0; x0 < width; x0 += kChunkPixels)
            out.push_back({x0 / kChunkPixels, y0 / kChunkPixels, x0, y0, std::min(kChunkPixels + 1, width - x0),
                           std::min(kChunkPixels + 1, height - y0)});
    return out;
}

std::string pieceName(const MapData& map, const PieceRect& r) {
    return map.name + "_" + std::to_string(r.col) + "_" + std::to_string(r.row);
}

// Uses the piece's real size, since those at the right and lower edges can be smaller. The y part
// is subtracted because pixel rows go down while the world's y goes up.
Vec2 pieceCentre(Vec2 topLeft, float ppu, const PieceRect& r) {
    return {topLeft.x + (r.x0 + r.w / 2.f) / ppu, topLeft.y - (r.y0 + r.h / 2.f) / ppu};
}

}  // namespace

// Paints everything at once and cuts the result up, so the full image is in memory meanwhile.
// These chunks get no job, and paintSoon() passes over them.
std::vector<MapChunk> paintMapChunks(const MapData& map, float ppu) {
    Vec2 topLeft;
    pf::Image img = paintMap(map, ppu, topLeft);
    std::vector<MapChunk> out;
    for (const PieceRect& r : pieceRects(img.width, img.height)) {
        pf::Image piece(r.w, r.h);
        bool any = false;
        for (int y = 0; y < r.h; ++y) {
            const uint32_t* src = &img.pixels[static_cast<size_t>(r.y0 + y) * img.width + r.x0];
            uint32_t* dst = &piece.pixels[static_cast<size_t>(y) * r.w];
            for (int x = 0; x < r.w; ++x) {
                dst[x] = src[x];
                // The top byte of a pixel is its alpha. A piece in which no pixel has any is
                // dropped below, so empty space costs no sprite.
                any = any || (src[x] >> 24) != 0;
            }
        }
        if (!any) continue;
        out.push_back({pf::Sprite::fromImage(pieceName(map, r), std::move(piece), ppu), pieceCentre(topLeft, ppu, r)});
    }
    return out;
}

std::string pieceKey(const MapData& map, float ppu, int col, int row) {
    // Only letters, digits and '-': the key is the cache file's own name.
    std::string name;
    // isalnum() is undefined for negative values, which a plain char can hold for letters outside
    // ASCII; hence the cast. Such bytes, spaces and signs normally become '-'.
    for (char ch : map.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '-';
    // The digest and the scale are part of the key so that a changed map or another resolution
    // does not find the older picture. The scale goes in as hundredths, 33.33 as 3333, to keep a
    // decimal point out of the name.
    return "map-" + name + "-" + (map.digest.empty() ? std::string("nofile") : map.digest) + "-" +
           std::to_string(static_cast<int>(std::lround(ppu * 100))) + "-" + std::to_string(col) + "-" +
           std::to_string(row);
}

// Threads painting pieces ahead; joined when the last piece that may wait for them goes.
struct Painters {
    std::vector<std::thread> threads;
    // A std::thread destroyed while still joinable ends the program, so the threads are waited for
    // here, even if nobody wants their pictures any more.
    ~Painters() {
        for (auto& t : threads) t.join();
    }
};

struct PieceJob {
    std::shared_ptr<const ShipPicture> ship;
    PieceRect rect;
    std::string key;
    std::future<pf::Image> early;        // set while a thread paints it
    std::shared_ptr<Painters> painters;  // the threads, kept while this may wait for them

    pf::Image paint() {
        // get() waits until the thread has delivered and leaves the future invalid, so the early
        // picture is handed out once and a later call paints afresh. The threads are let go after
        // that; the last job to do so joins them.
        if (early.valid()) {
            pf::Image img = early.get();
            painters.reset();
            return img;
        }
        pf::Image piece(rect.w, rect.h);
        ship->paint(piece, rect.x0, rect.y0);
        return piece;
    }
};

// Makes the sprites without painting them. All jobs share one ShipPicture, and each job is held
// both by its chunk, for paintSoon(), and by the sprite's painting function, so it lives as long
// as either needs it.
std::vector<MapChunk> mapPieces(const MapData& map, float ppu) {
    auto ship = std::make_shared<const ShipPicture>(map, ppu);
    std::vector<MapChunk> out;
    for (const PieceRect& r : pieceRects(ship->width(), ship->height())) {
        // With no pixels to look at yet, empty pieces are ruled out by the painted areas instead.
        if (!ship->mayPaint(r.x0, r.y0, r.w, r.h)) continue;
        auto job = std::make_shared<PieceJob>();
        job->ship = ship;
        job->rect = r;
        job->key = pieceKey(map, ppu, r.col, r.row);
        auto sprite = art::detail::lazySprite(
            pieceName(map, r), job->key, r.w, r.h, [job] { return job->paint(); }, {0.5f, 0.5f}, ppu);
        out.push_back({sprite, pieceCentre(ship->topLeft(), ppu, r), job});
    }
    return out;
}

void paintSoon(const std::vector<const MapChunk*>& pieces) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: each piece is painted when first drawn.
    (void)pieces;
#else
    struct Task {
        // A task carries its own hold on the ship and a copy of the rectangle, so the threads
        // never touch a PieceJob, which may go away before they are done.
        std::shared_ptr<const ShipPicture> ship;
        PieceRect rect;
        std::promise<pf::Image> done;
    };
    std::vector<Task> tasks;
    std::vector<PieceJob*> jobs;
    for (const MapChunk* c : pieces) {
        PieceJob* job = c && c->job ? c->job.get() : nullptr;
        // Passed over are null entries, chunks without a job, pieces already under way and those
        // whose texture has its pixels. This makes repeated calls with the same pieces harmless.
        // early has no lock, so this function and PieceJob::paint() belong on one thread.
        if (!job || job->early.valid() || (c->sprite->texture && c->sprite->texture->hasPixels())) continue;
        // Read from the disk cache when it is there, much quicker than painting.
        if (pf::disk_cache::has("art-" + job->key)) continue;
        tasks.push_back({job->ship, job->rect, {}});
        // The future stays tied to its promise when the vector grows or is moved below, because
        // moving a promise takes the shared state along.
        job->early = tasks.back().done.get_future();
        jobs.push_back(job);
    }
    if (tasks.empty()) return;
    // hardware_concurrency() may answer 0 when the number is unknown, so at least one is assumed.
    // Ten pieces on eight cores then get four threads, three pieces get three, and two cores never
    // get more than two.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t n = std::min<size_t>({tasks.size(), std::min(4u, cores), 4});
    auto painters = std::make_shared<Painters>();
    auto shared = std::make_shared<std::vector<Task>>(std::move(tasks));
    auto next = std::make_shared<std::atomic<size_t>>(0);
    // The threads hold the tasks and the counter but not the Painters. If one of them held the
    // last reference to it, it would end up joining itself.
    for (size_t i = 0; i < n; ++i)
        painters->threads.emplace_back([shared, next] {
            // fetch_add hands out each index once, so no two threads paint the same piece, and a
            // thread that finishes early simply takes the next. Pieces are begun in the order the
            // caller gave them.
            for (size_t k; (k = next->fetch_add(1)) < shared->size();) {
                Task& t = (*shared)[k];
                pf::Image piece(t.rect.w, t.rect.h);
                t.ship->paint(piece, t.rect.x0, t.rect.y0);
                t.done.set_value(std::move(piece));
            }
        });
    // All jobs share the one Painters, so the threads are joined when the last of these jobs lets
    // go, not when this function returns.
    for (PieceJob* job : jobs) job->painters = painters;
#endif
}

// Turns the picture clockwise, swapping width and height. With a source 2 wide and 3 high, the top
// left pixel (0, 0) goes to (2, 0), the top right of the result, and (1, 2) goes to (0, 1).
pf::Image rotateQuarter(const pf::Image& src) {
    pf::Image out(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.at(src.height - 1 - y, x) = src.at(x, y);
    return out;
}

// The dead figure is the crew picture laid on its side, not a drawing of its own. It is turned at
// full size and scaled down afterwards, like the other frames.
pf::Image mapCrewPicture(pf::Color body, int frame) {
    pf::Image full = frame == kDeadFrame ? rotateQuarter(art::crewPicture(body)) : art::crewPicture(body, frame);
    return pf::resample(full, 0, 0, full.width, full.height, full.width / kCrewPictureScale,
                        full.height / kCrewPictureScale);
}

// Width and height trade places for the dead frame because its picture is turned. These two must
// stay in step with mapCrewPicture(), so callers can know the size without painting.
int mapCrewWidth(int frame) { return (frame == kDeadFrame ? art::kCrewH : art::kCrewW) / kCrewPictureScale; }
int mapCrewHeight(int frame) { return (frame == kDeadFrame ? art::kCrewW : art::kCrewH) / kCrewPictureScale; }

pf::SpriteRef knifeIcon() {
    return art::detail::cachedSprite("maps-knife", [] {
        pf::Image img(128, 128);
        Painter p(img);
        // A blade pointing up and to the right, its handle below.
        std::vector<Vec2> blade = {{44, 84}, {98, 20}, {108, 18}, {104, 30}, {60, 96}};
        p.fillPolygon(blade, Color::rgb(0xe8edf5));
        p.strokePolygon(blade, 6, kInk);
        p.line({56, 76}, {100, 24}, 3, Color::white());
        // Guard and handle are each drawn twice, wide in ink and then narrower in colour: 12 over
        // 6 leaves 3 pixels of outline on both sides, 20 over 12 leaves 4. The handle comes last
        // and lies over the guard where they meet.
        p.line({36, 70}, {72, 102}, 12, kInk);
        p.line({36, 70}, {72, 102}, 6, Color::rgb(0xc9a14a));
        p.line({22, 108}, {48, 86}, 20, kInk);
        p.line({22, 108}, {48, 86}, 12, Color::rgb(0x5a3a22));
        return pf::Sprite::fromImage("knife", std::move(img));
    });
}

}  // namespace maps
