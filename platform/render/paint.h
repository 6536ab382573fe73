#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/image.h"

namespace pf {

// What a shape is filled with: one colour or a colour per point (gradients, patterns).
// Points are in the painter's user space (before its transform), so a gradient moves with
// the shape it belongs to.
class Fill {
public:
    Fill(Color c) : m_color(c) {}  // NOLINT: a colour is the common case, keep it implicit
    static Fill linear(Vec2 from, Color a, Vec2 to, Color b);
    static Fill radial(Vec2 center, float radius, Color inner, Color outer);
    static Fill custom(std::function<Color(Vec2)> fn);

    bool solid() const { return m_kind == Kind::Solid; }
    // Gradients are evaluated inline (no call through std::function): painting asks once a pixel.
    Color at(Vec2 p) const {
        switch (m_kind) {
            case Kind::Solid: return m_color;
            case Kind::Linear: return lerp(m_color, m_color2, clamp01((p - m_origin).dot(m_dir) / m_len2));
            case Kind::Radial: return lerp(m_color, m_color2, clamp01((p - m_origin).length() / m_len2));
            case Kind::Custom: break;
        }
        return m_fn(p);
    }

private:
    friend class Painter;  // fills a row of a gradient with its values worked out once
    enum class Kind { Solid, Linear, Radial, Custom };
    Kind m_kind = Kind::Solid;
    Color m_color;
    Color m_color2;
    Vec2 m_origin{0, 0};
    Vec2 m_dir{0, 0};
    float m_len2 = 1;  // linear: squared length of m_dir; radial: the radius
    std::function<Color(Vec2)> m_fn;
};

enum class Blend {
    Normal,  // source over destination
    Atop,    // source over destination, only where the destination already has paint (shading)
    Erase,   // removes destination alpha by the source coverage (cut-outs)
    Add,     // adds light: glows, sparkles
};

// Anti-aliased vector painting into an Image. Coverage comes from analytic distances for
// round shapes and from an exact-per-row scanline with sub-rows for polygons; each shape is
// built as one coverage mask and blended once, so overlapping parts of a stroke never
// darken where they meet.
//
// Coordinates are pixels, y down, pixel centres at half-integers. A transform (offset plus
// scale; a negative x scale mirrors) maps user space to pixels, so a figure written once can
// be drawn anywhere and at any size.
class Painter {
public:
    explicit Painter(Image& target) : m_img(target) {}
    // `target` holds part of a larger picture: its pixel (0, 0) is the larger picture's
    // (originX, originY). Shapes are given and worked out on the larger picture, so the part
    // comes out with the very pixels the whole picture has there.
    Painter(Image& target, int originX, int originY) : m_img(target), m_ox(originX), m_oy(originY) {}

    Image& image() { return m_img; }
    void setBlend(Blend b) { m_blend = b; }
    Blend blend() const { return m_blend; }
    void setTransform(Vec2 offset, Vec2 scale = {1, 1}) {
        m_offset = offset;
        m_scale = scale;
    }
    void resetTransform() { setTransform({0, 0}, {1, 1}); }
    Vec2 toPixels(Vec2 p) const { return {m_offset.x + p.x * m_scale.x, m_offset.y + p.y * m_scale.y}; }
    Vec2 toUser(Vec2 px) const { return {(px.x - m_offset.x) / m_scale.x, (px.y - m_offset.y) / m_scale.y}; }

    void clear(Color c);

    void fillCircle(Vec2 c, float r, const Fill& f);
    void strokeCircle(Vec2 c, float r, float width, const Fill& f);
    void fillEllipse(Vec2 c, Vec2 radii, const Fill& f, float angleDeg = 0);
    void strokeEllipse(Vec2 c, Vec2 radii, float width, const Fill& f, float angleDeg = 0);
    void fillRect(Rect r, const Fill& f) { fillRoundedRect(r, 0, f); }
    void fillRoundedRect(Rect r, float radius, const Fill& f, float angleDeg = 0);
    void strokeRoundedRect(Rect r, float radius, float width, const Fill& f, float angleDeg = 0);
    void fillCapsule(Vec2 a, Vec2 b, float r, const Fill& f);
    void strokeCapsule(Vec2 a, Vec2 b, float r, float width, const Fill& f);
    // A line of the given width with round caps.
    void line(Vec2 a, Vec2 b, float width, const Fill& f) { fillCapsule(a, b, width / 2, f); }

    // Any simple polygon, either winding. Several contours fill by the non-zero rule, so a
    // contour wound the other way cuts a hole.
    void fillPolygon(std::span<const Vec2> pts, const Fill& f);
    void fillPolygons(const std::vector<std::vector<Vec2>>& contours, const Fill& f);
    // Outline with round joins; `closed` false draws an open polyline.
    void strokePolygon(std::span<const Vec2> pts, float width, const Fill& f, bool closed = true);
    void polyline(std::span<const Vec2> pts, float width, const Fill& f) { strokePolygon(pts, width, f, false); }

    // `src` scaled into `dest` (user space) with bilinear sampling, faded by `alpha`.
    void drawImage(const Image& src, Rect dest, float alpha = 1);
    // Uses `mask`'s alpha channel as coverage at `topLeft` (pixels, no scaling): text, stamps.
    void fillMask(const Image& mask, Vec2 topLeft, const Fill& f);

private:
    struct Mask;
    void composite(const Mask& m, const Fill& f);
    void compositeRow(int y, int x0, int w, const float* cover, const Fill& f);
    // `lipschitz` bounds how fast the distance changes per pixel (1 for exact distances);
    // it lets whole runs far inside or outside the shape be skipped without evaluation.
    template <class Coverage>
    void paintDistance(Rect bounds, const Fill& f, Coverage cov, float lipschitz = 1);
    // An ellipse's fill (`strokeWidth` 0) or outline, painted row by row: the ellipse's level
    // sets are solved on each row, so only the pixels near the curve are evaluated.
    void paintEllipse(Vec2 c, Vec2 radii, float angleDeg, float strokeWidth, const Fill& f);
    bool pixelBounds(Rect userBounds, int& x0, int& y0, int& x1, int& y1) const;
    float pixelScale() const { return std::max(std::abs(m_scale.x), std::abs(m_scale.y)); }

    Image& m_img;
    int m_ox = 0, m_oy = 0;  // where the target lies on the picture painted
    Blend m_blend = Blend::Normal;
    Vec2 m_offset{0, 0};
    Vec2 m_scale{1, 1};
    std::vector<float> m_cover;  // reused coverage buffer
};

// Builds outlines from lines and Bezier curves, flattened finely enough for smooth edges.
class PathBuilder {
public:
    PathBuilder& moveTo(Vec2 p);
    PathBuilder& lineTo(Vec2 p);
    PathBuilder& quadTo(Vec2 c, Vec2 p);
    PathBuilder& cubicTo(Vec2 c1, Vec2 c2, Vec2 p);
    // Arc around `center` from `fromDeg` to `toDeg` (degrees, clockwise on screen as y is down).
    PathBuilder& arc(Vec2 center, float radius, float fromDeg, float toDeg);
    const std::vector<Vec2>& points() const { return m_pts; }

private:
    std::vector<Vec2> m_pts;
};

// Smooth value noise in [0, 1] and a few octaves of it; same inputs, same picture.
float valueNoise(float x, float y, uint32_t seed);
float fractalNoise(float x, float y, int octaves, uint32_t seed);
// fractalNoise at every (xs[i], ys[j]) into out[j * xs.size() + i], the same values to
// rounding: the lattice and the weights of each column and row are worked out once, not per
// sample (a background's nebula asks for hundreds of thousands).
void fractalNoiseGrid(std::span<const float> xs, std::span<const float> ys, int octaves, uint32_t seed, float* out);

// Scatters `count` stars (soft dots, a few with glints) over `area`, seeded so a background
// is the same on every start.
void paintStars(Painter& p, Rect area, int count, uint32_t seed, float maxRadius = 2.2f, Color tint = Color::white());

// Colour helpers for shading.
Color mix(Color a, Color b, float t);
Color shade(Color c, float amount);  // amount < 0 darkens, > 0 lightens

}  // namespace pf
