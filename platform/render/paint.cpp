#include "platform/render/paint.h"

#include <algorithm>
#include <cmath>

namespace pf {

// ---- fills ---------------------------------------------------------------------------

Fill Fill::linear(Vec2 from, Color a, Vec2 to, Color b) {
    Vec2 d = to - from;
    float len2 = d.dot(d);
    if (len2 < 1e-9f) return Fill(b);  // degenerate: a gradient of no length is its end colour
    Fill f(a);
    f.m_kind = Kind::Linear;
    f.m_color2 = b;
    f.m_origin = from;
    f.m_dir = d;
    f.m_len2 = len2;
    return f;
}

Fill Fill::radial(Vec2 center, float radius, Color inner, Color outer) {
    if (radius <= 1e-6f) return Fill(outer);
    Fill f(inner);
    f.m_kind = Kind::Radial;
    f.m_color2 = outer;
    f.m_origin = center;
    f.m_len2 = radius;
    return f;
}

Fill Fill::custom(std::function<Color(Vec2)> fn) {
    Fill f(Color::white());
    f.m_kind = Kind::Custom;
    f.m_fn = std::move(fn);
    return f;
}

Color mix(Color a, Color b, float t) { return lerp(a, b, clamp01(t)); }

Color shade(Color c, float amount) {
    Color target = amount < 0 ? Color{0, 0, 0, c.a} : Color{1, 1, 1, c.a};
    return lerp(c, target, clamp01(std::abs(amount)));
}

// ---- blending ------------------------------------------------------------------------

namespace {

// The mode is a template argument so each painting loop is compiled for its own mode, with
// the blend inlined; blendPixel() below picks one at run time for single pixels.
template <Blend mode>
[[gnu::always_inline]] inline void blendAs(uint32_t& px, Color s, float cover) {
    float sa = s.a * cover;
    if (sa <= 0.f) return;
    // Over an empty pixel, source-over is the source itself at its coverage.
    if (mode == Blend::Normal && (px >> 24) == 0 && sa < 1.f) {
        px = (packRGBA(s) & 0x00ffffffu) | (static_cast<uint32_t>(sa * 255.f + 0.5f) << 24);
        return;
    }
    if (sa >= 1.f) {
        if (mode == Blend::Normal) {
            px = packRGBA(s);
            return;
        }
        if (mode == Blend::Atop) {
            if (px >> 24) px = (packRGBA(s) & 0x00ffffffu) | (px & 0xff000000u);
            return;
        }
        if (mode == Blend::Erase) {
            px &= 0x00ffffffu;
            return;
        }
    }
    uint32_t da8 = px >> 24;
    // Over an opaque pixel (and for Atop, over any painted one) the general formulas reduce to
    // a plain mix per channel, worked here in 0..255 without the divisions; same rounding.
    if (da8 == 255 || (mode == Blend::Atop && da8 != 0)) {
        auto ch = [&](int shift, float sc) -> uint32_t {
            float d = float((px >> shift) & 0xff), v;
            if (mode == Blend::Add) v = std::min(255.f, d + sc * 255.f * sa);
            else if (mode == Blend::Erase) v = d;
            else v = sc * 255.f * sa + d * (1 - sa);
            return static_cast<uint32_t>(std::clamp(v, 0.f, 255.f) + 0.5f) << shift;
        };
        if (mode == Blend::Erase) {
            px = (px & 0x00ffffffu) | (static_cast<uint32_t>(std::clamp(1 - sa, 0.f, 1.f) * 255.f + 0.5f) << 24);
            return;
        }
        px = ch(0, s.r) | ch(8, s.g) | ch(16, s.b) | (da8 << 24);
        return;
    }
    float dr = (px & 0xff) / 255.f, dg = ((px >> 8) & 0xff) / 255.f, db = ((px >> 16) & 0xff) / 255.f;
    float da = da8 / 255.f;
    float r, g, b, a;
    switch (mode) {
        case Blend::Atop:
            if (da <= 0.f) return;
            r = s.r * sa + dr * (1 - sa);
            g = s.g * sa + dg * (1 - sa);
            b = s.b * sa + db * (1 - sa);
            a = da;
            break;
        case Blend::Erase:
            r = dr, g = dg, b = db;
            a = da * (1 - sa);
            break;
        case Blend::Add: {
            a = std::min(1.f, da + sa);
            if (a <= 0.f) return;
            r = std::min(1.f, (dr * da + s.r * sa) / a);
            g = std::min(1.f, (dg * da + s.g * sa) / a);
            b = std::min(1.f, (db * da + s.b * sa) / a);
            break;
        }
        case Blend::Normal:
        default: {
            float keep = da * (1 - sa);
            a = sa + keep;
            if (a <= 0.f) {
                px = 0;
                return;
            }
            float inv = 1.f / a;
            r = (s.r * sa + dr * keep) * inv;
            g = (s.g * sa + dg * keep) * inv;
            b = (s.b * sa + db * keep) * inv;
            break;
        }
    }
    px = packRGBA({r, g, b, a});
}

inline void blendPixel(uint32_t& px, Color s, float cover, Blend mode) {
    switch (mode) {
        case Blend::Atop: return blendAs<Blend::Atop>(px, s, cover);
        case Blend::Erase: return blendAs<Blend::Erase>(px, s, cover);
        case Blend::Add: return blendAs<Blend::Add>(px, s, cover);
        case Blend::Normal:
        default: return blendAs<Blend::Normal>(px, s, cover);
    }
}

// Runs `body` with the blend function for `mode` fixed at compile time.
template <class Body>
inline void withBlend(Blend mode, Body&& body) {
    switch (mode) {
        case Blend::Atop: return body([](uint32_t& px, Color s, float c) { blendAs<Blend::Atop>(px, s, c); });
        case Blend::Erase: return body([](uint32_t& px, Color s, float c) { blendAs<Blend::Erase>(px, s, c); });
        case Blend::Add: return body([](uint32_t& px, Color s, float c) { blendAs<Blend::Add>(px, s, c); });
        case Blend::Normal:
        default: return body([](uint32_t& px, Color s, float c) { blendAs<Blend::Normal>(px, s, c); });
    }
}

inline float coverFromDistance(float sdPixels) { return std::clamp(0.5f - sdPixels, 0.f, 1.f); }

// Distance from p to the segment ab.
inline float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float l2 = ab.dot(ab);
    float t = l2 > 1e-12f ? std::clamp(ap.dot(ab) / l2, 0.f, 1.f) : 0.f;
    return (ap - ab * t).length();
}

// Approximate signed distance to an axis-aligned ellipse: exact on the curve and close to
// it, which is all anti-aliasing needs.
// The approximation changes faster than a true distance away from the curve of a long, thin
// ellipse, by up to about its axis ratio; skipping runs assumes that bound instead of 1.
inline float ellipseLipschitz(Vec2 r) { return std::max(r.x, r.y) / std::min(r.x, r.y); }

inline float ellipseDistance(Vec2 p, Vec2 r) {
    float k0 = std::sqrt((p.x / r.x) * (p.x / r.x) + (p.y / r.y) * (p.y / r.y));
    float k1 = std::sqrt((p.x / (r.x * r.x)) * (p.x / (r.x * r.x)) + (p.y / (r.y * r.y)) * (p.y / (r.y * r.y)));
    if (k1 < 1e-9f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.f) / k1;
}

inline float roundedBoxDistance(Vec2 p, Vec2 half, float radius) {
    Vec2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
    Vec2 qo{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return qo.length() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

inline Vec2 rotate(Vec2 p, float c, float s) { return {p.x * c - p.y * s, p.x * s + p.y * c}; }

// Half extents of an ellipse (or, with `box`, a rectangle) of half sizes `h` turned by the
// rotation (c, s): the tight box to paint in, not the circle around it.
inline Vec2 turnedExtents(Vec2 h, float c, float s, bool box) {
    if (box) return {std::abs(h.x * c) + std::abs(h.y * s), std::abs(h.x * s) + std::abs(h.y * c)};
    return {std::sqrt(h.x * h.x * c * c + h.y * h.y * s * s), std::sqrt(h.x * h.x * s * s + h.y * h.y * c * c)};
}

}  // namespace

struct Painter::Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    const float* cover = nullptr;
};

void Painter::clear(Color c) { std::fill(m_img.pixels.begin(), m_img.pixels.end(), packRGBA(c)); }

bool Painter::pixelBounds(Rect ub, int& x0, int& y0, int& x1, int& y1) const {
    Vec2 a = toPixels({ub.x, ub.y}), b = toPixels({ub.x + ub.w, ub.y + ub.h});
    float minx = std::min(a.x, b.x), maxx = std::max(a.x, b.x);
    float miny = std::min(a.y, b.y), maxy = std::max(a.y, b.y);
    if (!std::isfinite(minx) || !std::isfinite(maxx) || !std::isfinite(miny) || !std::isfinite(maxy)) return false;
    x0 = std::max(m_ox, static_cast<int>(std::floor(minx)) - 1);
    y0 = std::max(m_oy, static_cast<int>(std::floor(miny)) - 1);
    x1 = std::min(m_ox + m_img.width, static_cast<int>(std::ceil(maxx)) + 1);
    y1 = std::min(m_oy + m_img.height, static_cast<int>(std::ceil(maxy)) + 1);
    return x0 < x1 && y0 < y1;
}

void Painter::compositeRow(int y, int x0, int w, const float* cover, const Fill& f) {
    uint32_t* dst = &m_img.pixels[static_cast<size_t>(y - m_oy) * m_img.width + (x0 - m_ox)];
    if (f.solid()) {
        Color sc = f.at({0, 0});
        // Fully covered pixels of an opaque colour are a plain store.
        bool store = m_blend == Blend::Normal && sc.a >= 1.f;
        uint32_t packed = packRGBA(sc);
        withBlend(m_blend, [&](auto blend) {
            for (int x = 0; x < w; ++x) {
                float c = cover[x];
                if (c <= 0.f) continue;
                if (c >= 1.f && store) dst[x] = packed;
                else blend(dst[x], sc, std::min(c, 1.f));
            }
        });
        return;
    }
    float py = y + 0.5f;
    auto paintRow = [&](auto&& colourAt) {
        withBlend(m_blend, [&](auto blend) {
            for (int x = 0; x < w; ++x) {
                float c = cover[x];
                if (c <= 0.f) continue;
                blend(dst[x], colourAt(x), std::min(c, 1.f));
            }
        });
    };
    // A gradient's parameter along the row, from locals: nothing the loop writes can change
    // them, so they are not read again per pixel (and the kind is not asked per pixel).
    const Vec2 p0 = toUser({x0 + 0.5f, py});
    const float du = 1.f / m_scale.x;  // user units per pixel step
    const Color a = f.m_color, b = f.m_color2;
    const float inv = 1.f / f.m_len2;
    if (f.m_kind == Fill::Kind::Linear) {
        const float t0 = (p0 - f.m_origin).dot(f.m_dir) * inv, dt = f.m_dir.x * du * inv;
        paintRow([&](int x) { return lerp(a, b, clamp01(t0 + dt * x)); });
    } else if (f.m_kind == Fill::Kind::Radial) {
        const float vy2 = (p0.y - f.m_origin.y) * (p0.y - f.m_origin.y), ux0 = p0.x - f.m_origin.x;
        paintRow([&](int x) {
            float ux = ux0 + du * x;
            return lerp(a, b, clamp01(std::sqrt(ux * ux + vy2) * inv));
        });
    } else {
        paintRow([&](int x) { return f.at(toUser({x0 + x + 0.5f, py})); });
    }
}

void Painter::composite(const Mask& m, const Fill& f) {
    for (int y = 0; y < m.h; ++y) compositeRow(m.y0 + y, m.x0, m.w, m.cover + static_cast<size_t>(y) * m.w, f);
}

template <class Distance>
void Painter::paintDistance(Rect bounds, const Fill& f, Distance sd, float lipschitz) {
    int x0, y0, x1, y1;
    if (!pixelBounds(bounds, x0, y0, x1, y1)) return;
    int w = x1 - x0;
    m_cover.resize(static_cast<size_t>(w));
    float* row = m_cover.data();
    float ps = pixelScale();
    // A pixel step changes the distance (in pixels) by at most this much; far from the edge
    // every pixel up to |d| - 0.5 away is wholly inside or outside, so it is not evaluated.
    float step = lipschitz * ps / std::max(1e-6f, std::min(std::abs(m_scale.x), std::abs(m_scale.y)));
    float invStep = 1.f / step;
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        bool any = false;
        int x = x0;
        while (x < x1) {
            float d = sd(toUser({x + 0.5f, py})) * ps;
            float c = coverFromDistance(d);
            row[x - x0] = c;
            any |= c > 0.f;
            ++x;
            float ad = std::abs(d) - 0.5f;
            if (ad > step) {
                int n = std::min(x1 - x, static_cast<int>(ad * invStep * 0.999f));
                float fillc = d < 0 ? 1.f : 0.f;
                std::fill(row + (x - x0), row + (x - x0) + n, fillc);
                x += n;
            }
        }
        if (any) compositeRow(y, x0, w, row, f);
    }
}

// ---- round shapes ----------------------------------------------------------------------

void Painter::fillCircle(Vec2 c, float r, const Fill& f) {
    if (!(r > 0)) return;
    paintDistance({c.x - r, c.y - r, 2 * r, 2 * r}, f, [=](Vec2 p) { return (p - c).length() - r; });
}

void Painter::strokeCircle(Vec2 c, float r, float width, const Fill& f) {
    if (!(r > 0) || !(width > 0)) return;
    float e = r + width / 2;
    paintDistance({c.x - e, c.y - e, 2 * e, 2 * e}, f,
                  [=](Vec2 p) { return std::abs((p - c).length() - r) - width / 2; });
}

void Painter::fillEllipse(Vec2 c, Vec2 radii, const Fill& f, float angleDeg) {
    if (!(radii.x > 0) || !(radii.y > 0)) return;
    paintEllipse(c, radii, angleDeg, 0, f);
}

void Painter::strokeEllipse(Vec2 c, Vec2 radii, float width, const Fill& f, float angleDeg) {
    if (!(radii.x > 0) || !(radii.y > 0) || !(width > 0)) return;
    paintEllipse(c, radii, angleDeg, width, f);
}

void Painter::paintEllipse(Vec2 c, Vec2 radii, float angleDeg, float strokeWidth, const Fill& f) {
    float cs = std::cos(-angleDeg * kDeg2Rad), sn = std::sin(-angleDeg * kDeg2Rad);
    const float hw = strokeWidth / 2;
    const bool stroke = strokeWidth > 0;
    // One pixel of slack: the approximate distance may reach a little past the curve.
    Vec2 e = turnedExtents(radii + Vec2{hw, hw}, cs, sn, false) + Vec2{1, 1} * (1 / pixelScale());
    int x0, y0, x1, y1;
    if (!pixelBounds({c.x - e.x, c.y - e.y, 2 * e.x, 2 * e.y}, x0, y0, x1, y1)) return;
    const float ps = pixelScale();
    auto sd = [&](Vec2 p) {
        float d = ellipseDistance(rotate(p - c, cs, sn), radii);
        return stroke ? std::abs(d) - hw : d;
    };
    // With k = sqrt((x/rx)^2 + (y/ry)^2) (1 on the curve) the distance used below lies
    // between |k - 1| * min(rx, ry) and |k - 1| * max(rx, ry). So a level of k bounds where
    // the coverage is surely 0 or 1, and on a row each level is an interval solved in closed
    // form. Levels run outside in; each gives the value inside it (-1: evaluate there).
    const float lo = std::min(radii.x, radii.y), hi = std::max(radii.x, radii.y);
    const float h = 0.5f / ps * 1.01f + 1e-4f;  // half a pixel, in user units
    struct Level {
        float k;
        float inside;
    };
    Level levels[4];
    int nLevels = 0;
    if (!stroke) {
        levels[nLevels++] = {1 + h / lo, -1};
        if (1 - h / lo > 0) levels[nLevels++] = {1 - h / lo, 1};
    } else {
        levels[nLevels++] = {1 + (hw + h) / lo, -1};
        bool solid = hw > h;  // a band wholly covered exists
        if (solid) levels[nLevels++] = {1 + (hw - h) / hi, 1};
        if (solid && 1 - (hw - h) / hi > 0) levels[nLevels++] = {1 - (hw - h) / hi, -1};
        if (1 - (hw + h) / lo > 0) levels[nLevels++] = {1 - (hw + h) / lo, 0};
    }
    // k^2 along a row, as a quadratic in dx = x - c.x: A dx^2 + B dx + C(dy).
    const float ia = 1 / (radii.x * radii.x), ib = 1 / (radii.y * radii.y);
    const float A = cs * cs * ia + sn * sn * ib;
    const float Bk = 2 * cs * sn * (ib - ia);
    const float Ck = sn * sn * ia + cs * cs * ib;
    const int w = x1 - x0;
    m_cover.resize(static_cast<size_t>(w));
    float* row = m_cover.data();
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        float dy = toUser({0, py}).y - c.y;
        std::fill(row, row + w, 0.f);
        float B = Bk * dy, C0 = Ck * dy * dy;
        bool any = false;
        for (int l = 0; l < nLevels; ++l) {
            float disc = B * B - 4 * A * (C0 - levels[l].k * levels[l].k);
            if (disc < 0) break;  // inner levels are inside this one: empty too
            float sq = std::sqrt(disc);
            float ua = c.x + (-B - sq) / (2 * A), ub = c.x + (-B + sq) / (2 * A);
            // Pixel columns whose centres fall inside [ua, ub] (the transform may mirror).
            float pa = toPixels({ua, 0}).x, pb = toPixels({ub, 0}).x;
            if (pa > pb) std::swap(pa, pb);
            int ca = std::max(x0, static_cast<int>(std::ceil(pa - 0.5f)));
            int cb = std::min(x1, static_cast<int>(std::floor(pb - 0.5f)) + 1);
            if (ca >= cb) break;
            std::fill(row + (ca - x0), row + (cb - x0), levels[l].inside);
            any = true;
        }
        if (!any) continue;
        bool painted = false;
        for (int i = 0; i < w; ++i) {
            if (row[i] < 0) row[i] = coverFromDistance(sd(toUser({x0 + i + 0.5f, py})) * ps);
            painted |= row[i] > 0;
        }
        if (painted) compositeRow(y, x0, w, row, f);
    }
}

void Painter::fillRoundedRect(Rect r, float radius, const Fill& f, float angleDeg) {
    if (!(r.w > 0) || !(r.h > 0)) return;
    Vec2 half{r.w / 2, r.h / 2};
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    Vec2 c = r.center();
    float cs = std::cos(-angleDeg * kDeg2Rad), sn = std::sin(-angleDeg * kDeg2Rad);
    Vec2 e = turnedExtents(half, cs, sn, true);
    Rect b = angleDeg == 0 ? r : Rect{c.x - e.x, c.y - e.y, 2 * e.x, 2 * e.y};
    paintDistance(b, f, [=](Vec2 p) { return roundedBoxDistance(rotate(p - c, cs, sn), half, radius); });
}

void Painter::strokeRoundedRect(Rect r, float radius, float width, const Fill& f, float angleDeg) {
    if (!(r.w > 0) || !(r.h > 0) || !(width > 0)) return;
    Vec2 half{r.w / 2, r.h / 2};
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    Vec2 c = r.center();
    float cs = std::cos(-angleDeg * kDeg2Rad), sn = std::sin(-angleDeg * kDeg2Rad);
    Vec2 e = turnedExtents(half + Vec2{width / 2, width / 2}, cs, sn, true);
    paintDistance({c.x - e.x, c.y - e.y, 2 * e.x, 2 * e.y}, f, [=](Vec2 p) {
        return std::abs(roundedBoxDistance(rotate(p - c, cs, sn), half, radius)) - width / 2;
    });
}

void Painter::fillCapsule(Vec2 a, Vec2 b, float r, const Fill& f) {
    if (!(r > 0)) return;
    Rect bounds{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::abs(a.x - b.x) + 2 * r,
                std::abs(a.y - b.y) + 2 * r};
    paintDistance(bounds, f, [=](Vec2 p) { return segmentDistance(p, a, b) - r; });
}

void Painter::strokeCapsule(Vec2 a, Vec2 b, float r, float width, const Fill& f) {
    if (!(r > 0) || !(width > 0)) return;
    float e = r + width / 2;
    Rect bounds{std::min(a.x, b.x) - e, std::min(a.y, b.y) - e, std::abs(a.x - b.x) + 2 * e,
                std::abs(a.y - b.y) + 2 * e};
    paintDistance(bounds, f, [=](Vec2 p) { return std::abs(segmentDistance(p, a, b) - r) - width / 2; });
}

// ---- polygons --------------------------------------------------------------------------

void Painter::fillPolygon(std::span<const Vec2> pts, const Fill& f) {
    fillPolygons({std::vector<Vec2>(pts.begin(), pts.end())}, f);
}

void Painter::fillPolygons(const std::vector<std::vector<Vec2>>& contours, const Fill& f) {
    struct Edge {
        Vec2 a, b;
        int dir;
    };
    std::vector<Edge> edges;
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (const auto& c : contours) {
        if (c.size() < 3) continue;
        for (size_t i = 0; i < c.size(); ++i) {
            Vec2 a = toPixels(c[i]), b = toPixels(c[(i + 1) % c.size()]);
            if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
            minx = std::min(minx, a.x), maxx = std::max(maxx, a.x);
            miny = std::min(miny, a.y), maxy = std::max(maxy, a.y);
            if (a.y == b.y) continue;
            if (a.y < b.y) edges.push_back({a, b, 1});
            else edges.push_back({b, a, -1});
        }
    }
    if (edges.empty()) return;
    int x0 = std::max(m_ox, static_cast<int>(std::floor(minx)));
    int x1 = std::min(m_ox + m_img.width, static_cast<int>(std::ceil(maxx)) + 1);
    int y0 = std::max(m_oy, static_cast<int>(std::floor(miny)));
    int y1 = std::min(m_oy + m_img.height, static_cast<int>(std::ceil(maxy)) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    Mask m{x0, y0, x1 - x0, y1 - y0, nullptr};
    m_cover.assign(static_cast<size_t>(m.w) * m.h, 0.f);

    // Sub-rows sample vertically; along a sub-row each span's coverage is exact, with a
    // running-sum array so a wide span costs two writes.
    constexpr int kSub = 8;
    constexpr float kWeight = 1.f / kSub;
    std::vector<float> run(m.w + 1);
    std::vector<std::pair<float, int>> xs;
    for (int y = y0; y < y1; ++y) {
        float* row = &m_cover[static_cast<size_t>(y - y0) * m.w];
        std::fill(run.begin(), run.end(), 0.f);
        for (int s = 0; s < kSub; ++s) {
            float sy = y + (s + 0.5f) * kWeight;
            xs.clear();
            for (const Edge& e : edges) {
                if (sy < e.a.y || sy >= e.b.y) continue;
                float t = (sy - e.a.y) / (e.b.y - e.a.y);
                xs.push_back({e.a.x + (e.b.x - e.a.x) * t, e.dir});
            }
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            float start = 0;
            for (auto [x, dir] : xs) {
                int before = wind;
                wind += dir;
                if (before == 0 && wind != 0) start = x;
                if (before != 0 && wind == 0) {
                    float a = std::clamp(start, float(x0), float(x1)) - x0;
                    float b = std::clamp(x, float(x0), float(x1)) - x0;
                    if (b <= a) continue;
                    int ia = static_cast<int>(a), ib = static_cast<int>(b);
                    if (ia == ib) {
                        row[ia] += (b - a) * kWeight;
                    } else if (start < x0 && x0 > 0) {
                        // Running on from the left of a part of a larger picture: summed
                        // as the larger picture sums it there, as a span's inside.
                        run[0] += kWeight;
                        run[ib] -= kWeight;
                        if (ib < m.w) row[ib] += (b - ib) * kWeight;
                    } else {
                        row[ia] += (ia + 1 - a) * kWeight;
                        run[ia + 1] += kWeight;
                        run[ib] -= kWeight;
                        if (ib < m.w) row[ib] += (b - ib) * kWeight;
                    }
                }
            }
        }
        float acc = 0;
        for (int x = 0; x < m.w; ++x) {
            acc += run[x];
            row[x] += acc;
        }
    }
    m.cover = m_cover.data();
    composite(m, f);
}

void Painter::strokePolygon(std::span<const Vec2> pts, float width, const Fill& f, bool closed) {
    if (pts.size() < 2 || !(width > 0)) return;
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (Vec2 p : pts) {
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    float hw = width / 2;
    int x0, y0, x1, y1;
    if (!pixelBounds({minx - hw, miny - hw, maxx - minx + width, maxy - miny + width}, x0, y0, x1, y1)) return;
    Mask m{x0, y0, x1 - x0, y1 - y0, nullptr};
    m_cover.assign(static_cast<size_t>(m.w) * m.h, 0.f);
    // Each segment paints its own neighbourhood and the mask keeps the maximum: joins are
    // round and never painted twice.
    float ps = pixelScale();
    float hwPx = hw * ps;
    size_t n = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = toPixels(pts[i]), b = toPixels(pts[(i + 1) % pts.size()]);
        int sx0 = std::max(x0, static_cast<int>(std::floor(std::min(a.x, b.x) - hwPx)) - 1);
        int sx1 = std::min(x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + hwPx)) + 1);
        int sy0 = std::max(y0, static_cast<int>(std::floor(std::min(a.y, b.y) - hwPx)) - 1);
        int sy1 = std::min(y1, static_cast<int>(std::ceil(std::max(a.y, b.y) + hwPx)) + 1);
        for (int y = sy0; y < sy1; ++y) {
            float* row = &m_cover[static_cast<size_t>(y - y0) * m.w];
            for (int x = sx0; x < sx1; ++x) {
                float c = coverFromDistance(segmentDistance({x + 0.5f, y + 0.5f}, a, b) - hwPx);
                float& dst = row[x - x0];
                dst = std::max(dst, c);
            }
        }
    }
    m.cover = m_cover.data();
    composite(m, f);
}

// ---- images ----------------------------------------------------------------------------

void Painter::drawImage(const Image& src, Rect dest, float alpha) {
    if (src.empty() || !(dest.w > 0) || !(dest.h > 0) || !(alpha > 0)) return;
    int x0, y0, x1, y1;
    if (!pixelBounds(dest, x0, y0, x1, y1)) return;
    Vec2 p0 = toPixels({dest.x, dest.y}), p1 = toPixels({dest.x + dest.w, dest.y + dest.h});
    float sx = src.width / (p1.x - p0.x), sy = src.height / (p1.y - p0.y);
    // Premultiplied taps so transparent texels never bleed their colour into the edge.
    auto tap = [&](int x, int y, float out[4]) {
        if (x < 0 || y < 0 || x >= src.width || y >= src.height) {
            out[0] = out[1] = out[2] = out[3] = 0;
            return;
        }
        uint32_t p = src.at(x, y);
        float a = ((p >> 24) & 0xff) / 255.f;
        out[0] = (p & 0xff) / 255.f * a;
        out[1] = ((p >> 8) & 0xff) / 255.f * a;
        out[2] = ((p >> 16) & 0xff) / 255.f * a;
        out[3] = a;
    };
    // Unscaled copies on whole pixels (layer compositing) skip the filter entirely.
    float ox = p0.x, oy = p0.y;
    if (std::abs(sx - 1) < 1e-6f && std::abs(sy - 1) < 1e-6f && ox == std::floor(ox) && oy == std::floor(oy)) {
        int dx = static_cast<int>(ox), dy = static_cast<int>(oy);
        withBlend(m_blend, [&](auto blend) {
            for (int y = std::max(y0, dy); y < std::min(y1, dy + src.height); ++y) {
                const uint32_t* srow = &src.pixels[static_cast<size_t>(y - dy) * src.width];
                uint32_t* drow = &m_img.pixels[static_cast<size_t>(y - m_oy) * m_img.width];
                for (int x = std::max(x0, dx); x < std::min(x1, dx + src.width); ++x) {
                    uint32_t sp = srow[x - dx];
                    if ((sp >> 24) == 0) continue;
                    if ((sp >> 24) == 255 && alpha >= 1.f && m_blend == Blend::Normal) {
                        drow[x - m_ox] = sp;
                        continue;
                    }
                    blend(drow[x - m_ox], unpackRGBA(sp), alpha);
                }
            }
        });
        return;
    }
    // The source is converted to premultiplied floats once, with a transparent border so a
    // tap never needs a bounds test, and the column taps are worked out once per picture.
    const int pw = src.width + 2;
    std::vector<float> pre(static_cast<size_t>(pw) * (src.height + 2) * 4, 0.f);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) tap(x, y, &pre[(static_cast<size_t>(y + 1) * pw + x + 1) * 4]);
    struct Col {
        int iu;
        float fu;
    };
    std::vector<Col> cols(static_cast<size_t>(x1 - x0));
    std::vector<float> mid(static_cast<size_t>(pw) * 4);
    for (int x = x0; x < x1; ++x) {
        float u = (x + 0.5f - p0.x) * sx - 0.5f;
        int iu = static_cast<int>(std::floor(u));
        cols[x - x0] = (u < -1 || u > src.width) ? Col{-2, 0} : Col{iu, u - iu};
    }
    withBlend(m_blend, [&](auto blend) {
        for (int y = y0; y < y1; ++y) {
            float v = (y + 0.5f - p0.y) * sy - 0.5f;
            if (v < -1 || v > src.height) continue;
            int iv = static_cast<int>(std::floor(v));
            float fv = v - iv;
            // Rows iv and iv + 1 in the bordered copy (its row 0 is the border above row 0), mixed
            // once for the row: each pixel then only mixes two neighbours across.
            const float* top = &pre[static_cast<size_t>(std::clamp(iv + 1, 0, src.height + 1)) * pw * 4];
            const float* bot = &pre[static_cast<size_t>(std::clamp(iv + 2, 0, src.height + 1)) * pw * 4];
            for (int i = 0; i < pw * 4; ++i) mid[i] = top[i] * (1 - fv) + bot[i] * fv;
            uint32_t* drow = &m_img.pixels[static_cast<size_t>(y - m_oy) * m_img.width];
            for (int x = x0; x < x1; ++x) {
                const Col& col = cols[x - x0];
                if (col.iu < -1) continue;
                int i0 = std::clamp(col.iu + 1, 0, src.width + 1) * 4,
                    i1 = std::clamp(col.iu + 2, 0, src.width + 1) * 4;
                float fu = col.fu;
                const float *a = &mid[i0], *b = &mid[i1];
                if (a[3] + b[3] <= 0.f) continue;
                float r[4];
                for (int k = 0; k < 4; ++k) r[k] = a[k] * (1 - fu) + b[k] * fu;
                if (r[3] <= 1e-4f) continue;
                Color s{r[0] / r[3], r[1] / r[3], r[2] / r[3], std::min(1.f, r[3])};
                blend(drow[x - m_ox], s, alpha);
            }
        }
    });
}

void Painter::fillMask(const Image& mask, Vec2 topLeft, const Fill& f) {
    if (mask.empty()) return;
    int ox = static_cast<int>(std::lround(topLeft.x)), oy = static_cast<int>(std::lround(topLeft.y));
    int x0 = std::max(m_ox, ox), y0 = std::max(m_oy, oy);
    int x1 = std::min(m_ox + m_img.width, ox + mask.width), y1 = std::min(m_oy + m_img.height, oy + mask.height);
    if (x0 >= x1 || y0 >= y1) return;
    int w = x1 - x0;
    m_cover.resize(static_cast<size_t>(w));
    for (int y = y0; y < y1; ++y) {
        const uint32_t* src = &mask.pixels[static_cast<size_t>(y - oy) * mask.width + (x0 - ox)];
        bool any = false;
        for (int x = 0; x < w; ++x) {
            uint32_t a = src[x] >> 24;
            any |= a != 0;
            m_cover[x] = a / 255.f;
        }
        if (any) compositeRow(y, x0, w, m_cover.data(), f);
    }
}

// ---- paths -----------------------------------------------------------------------------

PathBuilder& PathBuilder::moveTo(Vec2 p) {
    m_pts.clear();
    m_pts.push_back(p);
    return *this;
}

PathBuilder& PathBuilder::lineTo(Vec2 p) {
    m_pts.push_back(p);
    return *this;
}

PathBuilder& PathBuilder::quadTo(Vec2 c, Vec2 p) {
    Vec2 s = m_pts.empty() ? c : m_pts.back();
    int n = std::clamp(static_cast<int>(((c - s).length() + (p - c).length()) / 3.f), 4, 48);
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        m_pts.push_back(s * (u * u) + c * (2 * u * t) + p * (t * t));
    }
    return *this;
}

PathBuilder& PathBuilder::cubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
    Vec2 s = m_pts.empty() ? c1 : m_pts.back();
    int n = std::clamp(static_cast<int>(((c1 - s).length() + (c2 - c1).length() + (p - c2).length()) / 3.f), 6, 64);
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        m_pts.push_back(s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
    }
    return *this;
}

PathBuilder& PathBuilder::arc(Vec2 center, float radius, float fromDeg, float toDeg) {
    int n = std::clamp(static_cast<int>(std::abs(toDeg - fromDeg) * kDeg2Rad * radius / 3.f), 6, 96);
    for (int i = 0; i <= n; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / n) * kDeg2Rad;
        m_pts.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
    return *this;
}

// ---- noise and stars -------------------------------------------------------------------

namespace {
inline uint32_t hash2(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
inline float smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = smooth(x - ix), fy = smooth(y - iy);
    auto v = [&](int a, int b) { return (hash2(a, b, seed) & 0xffff) / 65535.f; };
    float top = lerp(v(ix, iy), v(ix + 1, iy), fx);
    float bottom = lerp(v(ix, iy + 1), v(ix + 1, iy + 1), fx);
    return lerp(top, bottom, fy);
}

float fractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        sum += valueNoise(x, y, seed + o * 101u) * amp;
        norm += amp;
        x *= 2.03f, y *= 2.03f, amp *= 0.5f;
    }
    return sum / norm;
}

void fractalNoiseGrid(std::span<const float> xs, std::span<const float> ys, int octaves, uint32_t seed, float* out) {
    const size_t w = xs.size(), h = ys.size();
    if (w == 0 || h == 0) return;
    std::fill(out, out + w * h, 0.f);
    octaves = std::max(1, octaves);
    std::vector<float> cx(xs.begin(), xs.end()), cy(ys.begin(), ys.end());
    std::vector<int> ix(w), iy(h);
    std::vector<float> fx(w), fy(h), lattice, rowVals;
    float amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        uint32_t s = seed + o * 101u;
        int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
        for (size_t i = 0; i < w; ++i) {
            ix[i] = static_cast<int>(std::floor(cx[i]));
            fx[i] = smooth(cx[i] - ix[i]);
            x0 = std::min(x0, ix[i]), x1 = std::max(x1, ix[i] + 1);
        }
        for (size_t j = 0; j < h; ++j) {
            iy[j] = static_cast<int>(std::floor(cy[j]));
            fy[j] = smooth(cy[j] - iy[j]);
            y0 = std::min(y0, iy[j]), y1 = std::max(y1, iy[j] + 1);
        }
        // The lattice values this octave touches, hashed once each.
        const int lw = x1 - x0 + 1, lh = y1 - y0 + 1;
        lattice.resize(static_cast<size_t>(lw) * lh);
        for (int b = 0; b < lh; ++b)
            for (int a = 0; a < lw; ++a)
                lattice[static_cast<size_t>(b) * lw + a] = (hash2(x0 + a, y0 + b, s) & 0xffff) / 65535.f;
        rowVals.resize(lw);
        for (size_t j = 0; j < h; ++j) {
            // Mix the two lattice rows once for the sample row, then each sample mixes across.
            const float* top = &lattice[static_cast<size_t>(iy[j] - y0) * lw];
            const float* bot = top + lw;
            for (int a = 0; a < lw; ++a) rowVals[a] = lerp(top[a], bot[a], fy[j]);
            float* o2 = out + j * w;
            for (size_t i = 0; i < w; ++i) {
                const float* v = &rowVals[ix[i] - x0];
                o2[i] += lerp(v[0], v[1], fx[i]) * amp;
            }
        }
        norm += amp;
        for (float& v : cx) v *= 2.03f;
        for (float& v : cy) v *= 2.03f;
        amp *= 0.5f;
    }
    const float inv = 1.f / norm;
    for (size_t i = 0; i < w * h; ++i) out[i] *= inv;
}

void paintStars(Painter& p, Rect area, int count, uint32_t seed, float maxRadius, Color tint) {
    uint32_t state = seed * 747796405u + 2891336453u;
    auto next = [&]() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.f;
    };
    Blend saved = p.blend();
    p.setBlend(Blend::Add);
    // On a painter that shrinks (a picture painted small to be shown stretched), a dot under a
    // pixel or a hairline would be smeared dim by the stretch: cores keep at least half a
    // target pixel of radius and glints a whole pixel of width, so they stay bright.
    float ps = std::abs(p.toPixels({1, 0}).x - p.toPixels({0, 0}).x);
    float minCore = ps < 1 ? 0.5f / ps : 0, glintW = ps < 1 ? std::max(0.9f, 1 / ps) : 0.9f;
    for (int i = 0; i < count; ++i) {
        Vec2 c{area.x + next() * area.w, area.y + next() * area.h};
        float size = next();
        float r = 0.5f + size * size * size * (maxRadius - 0.5f);
        float bright = 0.45f + 0.55f * next();
        // A few stars lean blue or warm so the field does not look printed.
        float hue = next();
        Color col = hue < 0.2f ? Color{0.75f, 0.85f, 1.f} : hue > 0.9f ? Color{1.f, 0.9f, 0.75f} : Color{1, 1, 1};
        col = col * tint;
        p.fillCircle(c, r * 2.2f, Fill::radial(c, r * 2.2f, col.withAlpha(bright * 0.35f), col.withAlpha(0)));
        // A grown core is also lit a little more: the stretch lowers its peak.
        p.fillCircle(c, std::max(r, minCore), col.withAlpha(r < minCore ? std::min(1.f, bright * 1.35f) : bright));
        if (r > maxRadius * 0.7f) {
            float g = r * 4.5f;
            p.line({c.x - g, c.y}, {c.x + g, c.y}, glintW, col.withAlpha(bright * 0.55f));
            p.line({c.x, c.y - g}, {c.x, c.y + g}, glintW, col.withAlpha(bright * 0.55f));
        }
    }
    p.setBlend(saved);
}

}  // namespace pf
