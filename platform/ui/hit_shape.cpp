/*
 * Tests a point against a polygon after scaling it into the rectangle's 0 to 1 space, so one
 * outline serves elements of any size.
 */
#include "platform/ui/hit_shape.h"

namespace pf {

bool HitShape::contains(const Rect& rect, Vec2 point) const {
    if (outline.size() < 3 || !(rect.w > 0) || !(rect.h > 0)) return rect.contains(point);
    Vec2 p{(point.x - rect.x) / rect.w, (point.y - rect.y) / rect.h};
    // Even-odd rule: count the edges a ray to the right of the point crosses.
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[j];
        // The first test skips horizontal edges, so the division never meets a zero, and counts a
        // corner shared by a rising pair of edges once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

std::vector<Vec2> HitShape::flatHexagon(float widthShare, float heightShare) {
    float w = widthShare / 2, h = heightShare / 2;
    return {{0.5f + w, 0.5f}, {0.5f + w / 2, 0.5f + h}, {0.5f - w / 2, 0.5f + h},
            {0.5f - w, 0.5f}, {0.5f - w / 2, 0.5f - h}, {0.5f + w / 2, 0.5f - h}};
}

}  // namespace pf
