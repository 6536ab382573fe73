/*
 * Turns a held pointer, or else the keys, into a direction and moves the handle to show it.
 * Pointer events only update m_pointer and m_drag; direction() picks the source on each call, with
 * the Input override first. placeHandle() draws from direction(), so the handle also follows keys
 * and the override.
 */
#include "platform/ui/joystick.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

namespace pf {

namespace {

Vec2 clampToCircle(Vec2 v) {
    float l = v.length();
    return l > 1 ? v / l : v;
}

}  // namespace

Vec2 Joystick::direction() const {
    Vec2 v;
    if (auto o = Input::virtualJoystick()) {
        v = {std::clamp(o->x, -1.f, 1.f), std::clamp(o->y, -1.f, 1.f)};
        return v;
    }
    if (m_pointer >= 0) {
        // m_drag has y down as on the canvas, while the reported axes have y up.
        v = {m_drag.x, -m_drag.y};
    } else if (keyboard && isActiveAndEnabled()) {
        float h = float(Input::getKey(Key::Right) || Input::getKey(Key::D)) -
                  float(Input::getKey(Key::Left) || Input::getKey(Key::A));
        float vv = float(Input::getKey(Key::Up) || Input::getKey(Key::W)) -
                   float(Input::getKey(Key::Down) || Input::getKey(Key::S));
        v = clampToCircle({h, vv});  // a diagonal is as fast as a straight push
    }
    // A cut-off, not a rescale: with deadZone 0.2 a push of 0.19 reads 0 and one of 0.21 stays
    // 0.21.
    if (v.length() < deadZone) return {};
    return v;
}

void Joystick::onPointerDown(const PointerEvent& e) {
    if (m_pointer >= 0 && m_pointer != e.pointerId) return;  // one finger steers at a time
    m_pointer = e.pointerId;
    follow(e.position);
}

void Joystick::onDrag(const PointerEvent& e) {
    if (e.pointerId == m_pointer) follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (e.pointerId != m_pointer) return;
    m_pointer = -1;
    m_drag = {};
    // Must come after both resets, because direction() reads them; otherwise the handle would stay
    // where the finger left it.
    placeHandle();
}

void Joystick::onDisable() {
    m_pointer = -1;
    m_drag = {};
}

void Joystick::follow(Vec2 canvasPos) {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    // The floor of 0.01 avoids dividing by zero when handleRange is 0. On a 200x200 background
    // with range 0.5 the radius is 50, so a finger 80 units out already reads 1.
    float radius = std::min(r.w, r.h) / 2 * std::max(0.01f, handleRange);
    if (radius <= 0) return;
    m_drag = clampToCircle((canvasPos - r.center()) / radius);
    placeHandle();
}

void Joystick::placeHandle() {
    if (!handle) return;
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    float radius = std::min(r.w, r.h) / 2 * handleRange;
    Vec2 d = direction();
    handle->anchoredPosition = {d.x * radius, -d.y * radius};
}

}  // namespace pf
