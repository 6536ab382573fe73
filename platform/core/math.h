/*
 * Supplies the small value types for positions, colours and rectangles that the scene code
 * computes with. They are plain copies with no shared state, and most operations are constexpr.
 * Equality compares floats exactly, so results of rounding may differ where the maths says they
 * match. Angles convert through the constants at the end.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace pf {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const {
        float l = length();
        // A vector this short has no dependable direction; returning zero also avoids dividing by
        // zero.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected and gets z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour with float channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Takes 0xRRGGBB, with alpha given separately: 0xFF8000 yields r = 1, g = 128/255 (about
    // 0.502) and b = 0.
    static constexpr Color rgb(int hex, float a = 1) {
        return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, a};
    }
    // Tints channel by channel: white leaves the other colour unchanged, and alphas multiply too.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float a_) const { return {r, g, b, a_}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// t is not clamped, so values outside [0, 1] can push channels out of range.
inline Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Extrapolates as well: from 10 to 20, t = 0.5 gives 15 and t = 1.5 gives 25. Apply clamp01 to t
// first to stay between the ends.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Axis-aligned rectangle: x, y is the top-left corner in y-down coordinates.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The right and bottom edges are excluded, so touching rectangles never share a point: with x
    // = 0, w = 10 beside x = 10, a point at 10 belongs to the second.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Multiply degrees by this before std::cos or std::sin, which take radians: 180 becomes about
// 3.14159.
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

}  // namespace pf
