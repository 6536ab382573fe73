#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Canvas;

// Placement of a UI element inside its parent's rectangle, in canvas units with y down.
// Anchors are fractions of the parent's rectangle ((0,0) top-left, (1,1) bottom-right);
// with both anchors at one point the element has the size sizeDelta and its pivot sits at
// anchoredPosition from that point. With anchors apart the element stretches between them
// and sizeDelta is added to the stretched size.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Resolved rectangle in canvas units, through the parents up to the canvas.
    Rect rect() const;
    // The rectangle this element takes inside a parent rectangle (canvas units).
    Rect placeIn(Rect parent) const;
    // The canvas this element lays out in (the nearest one at or above it), or null.
    Canvas* canvas() const;

    // Fills the parent, inset by the margins.
    void setStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Anchored at one point of the parent; `position` places the element's pivot (its
    // centre by default) from that point.
    void setAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
    void setTopCentre(Vec2 position, Vec2 size) { setAnchored({0.5f, 0}, position, size); }
    void setBottomCentre(Vec2 position, Vec2 size) { setAnchored({0.5f, 1}, position, size); }
    void setCentre(Vec2 position, Vec2 size) { setAnchored({0.5f, 0.5f}, position, size); }
};

// The rectangle an object lays out in: its RectTransform's, a canvas's whole area, or (a
// plain object under a canvas) its parent's. False when it is under no canvas.
bool layoutRectOf(const GameObject& obj, Rect& outCanvasUnits);

}  // namespace pf
