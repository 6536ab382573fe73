/*
 * Resolves anchors, pivot and offsets into rectangles. layoutRectOf climbs the parents to the
 * nearest object with a canvas, then place() applies each RectTransform on the way back down.
 * Nothing is cached, so a change to a parent shows in the next rect() call.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace pf {

namespace {

// Whole-canvas rectangle when `obj` carries an enabled canvas.
bool canvasArea(const GameObject& obj, Rect& out) {
    if (auto* c = obj.getComponent<Canvas>()) {
        Vec2 s = c->size();
        out = {0, 0, s.x, s.y};
        return true;
    }
    return false;
}

Rect place(const RectTransform& rt, Rect parent) {
    float ax0 = parent.x + rt.anchorMin.x * parent.w;
    float ax1 = parent.x + rt.anchorMax.x * parent.w;
    float ay0 = parent.y + rt.anchorMin.y * parent.h;
    float ay1 = parent.y + rt.anchorMax.y * parent.h;
    float w = (ax1 - ax0) + rt.sizeDelta.x;
    float h = (ay1 - ay0) + rt.sizeDelta.y;
    // The pivot is used twice: here to find the point between the anchors that the offset starts
    // from, and below to step back from it to the top-left corner. With both anchors at one point
    // the first use adds nothing.
    float px = ax0 + rt.pivot.x * (ax1 - ax0) + rt.anchoredPosition.x;
    float py = ay0 + rt.pivot.y * (ay1 - ay0) + rt.anchoredPosition.y;
    return {px - rt.pivot.x * w, py - rt.pivot.y * h, w, h};
}

}  // namespace

bool layoutRectOf(const GameObject& obj, Rect& out) {
    // Checked before any RectTransform, so a nested canvas starts its own coordinates at (0, 0).
    // When the climb finds no canvas, `out` is left unwritten.
    if (canvasArea(obj, out)) return true;
    const GameObject* parent = obj.parent();
    Rect parentRect;
    bool underCanvas = parent && layoutRectOf(*parent, parentRect);
    if (!underCanvas) return false;
    if (auto* rt = obj.getComponent<RectTransform>()) out = place(*rt, parentRect);
    else out = parentRect;
    return true;
}

Rect RectTransform::rect() const {
    Rect r;
    if (layoutRectOf(gameObject(), r)) return r;
    // Not under a canvas: lay out against the reference-sized root so the numbers still
    // mean something.
    Vec2 s = ui::screenSize() / ui::referenceScale();
    // Parents are ignored here; only this element's own placement counts.
    return place(*this, {0, 0, s.x, s.y});
}

Rect RectTransform::placeIn(Rect parent) const { return place(*this, parent); }

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

// Margins 10, 20, 30, 40 give position (-10, -10) and sizeDelta (-40, -60). In a 720x1280 parent
// that is a 680x1220 rectangle at (10, 20), ending 30 short of the right edge and 40 of the
// bottom.
void RectTransform::setStretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
    sizeDelta = {-(left + right), -(top + bottom)};
}

void RectTransform::setAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace pf
