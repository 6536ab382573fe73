#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// Narrows where a UI element catches pointers from its whole rectangle to a polygon inside
// it, for controls drawn in another shape (a hexagon cell whose rectangle overlaps its
// neighbours'). Points are fractions of the rectangle, (0, 0) its top-left corner and
// (1, 1) its bottom-right, in order round the outline. Fewer than three points, or the
// component switched off: the whole rectangle.
class HitShape : public Component {
public:
    std::vector<Vec2> outline;

    // Whether a point (canvas units) on the element placed at `rect` is inside the shape.
    bool contains(const Rect& rect, Vec2 point) const;

    // A hexagon with flat top and bottom edges, centred in the rectangle, spanning
    // `widthShare` of its width (corner to corner) and `heightShare` of its height (edge to
    // edge); the top and bottom edges are half the full width.
    static std::vector<Vec2> flatHexagon(float widthShare = 1, float heightShare = 1);
};

}  // namespace pf
