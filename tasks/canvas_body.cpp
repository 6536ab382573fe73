/*
 * Ties a UI element to its 2D physics body, first in one direction and then in the other. Until
 * release each fixed step copies the layout into the world; afterwards each update copies the
 * body's movement back.
 */
#include "tasks/canvas_body.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/rect_transform.h"

namespace tasks {

pf::Vec2 CanvasBody::worldCentre() const {
    pf::Rect r;
    if (!pf::layoutRectOf(gameObject(), r)) return worldOrigin;
    pf::Vec2 c = r.center();
    // Canvas y grows downward and world y upward, hence the minus: with origin {300, 0}, centre
    // {228, 578} becomes {302.28, -5.78}.
    return {worldOrigin.x + c.x / kCanvasPerWorld, worldOrigin.y - c.y / kCanvasPerWorld};
}

bool CanvasBody::falling() const {
    auto* rb = gameObject().getComponent<pf::Rigidbody2D>();
    return rb && rb->enabled() && rb->bodyType == pf::BodyType::Dynamic && rb->gravityScale != 0;
}

void CanvasBody::placeInWorld() {
    pf::Vec2 w = worldCentre();
    pf::Vec3 p = gameObject().position();
    if (p.x != w.x || p.y != w.y) gameObject().setPosition({w.x, w.y, p.z});
}

void CanvasBody::start() { placeInWorld(); }

void CanvasBody::fixedUpdate() {
    if (m_released) return;
    if (falling()) {
        // From here on the body leads and the element follows.
        m_released = true;
        auto* rt = gameObject().getComponent<pf::RectTransform>();
        // Both positions are saved at the same moment, so update() can add pure movement: a fall
        // of 2 world units adds 200 to the anchored y.
        m_anchoredAtRelease = rt ? rt->anchoredPosition : pf::Vec2{};
        pf::Vec3 p = gameObject().position();
        m_worldAtRelease = {p.x, p.y};
        return;
    }
    placeInWorld();
}

void CanvasBody::update() {
    if (!m_released) return;
    auto* rt = gameObject().getComponent<pf::RectTransform>();
    if (!rt) return;
    pf::Vec3 p = gameObject().position();
    pf::Vec2 d{p.x - m_worldAtRelease.x, p.y - m_worldAtRelease.y};
    rt->anchoredPosition = {m_anchoredAtRelease.x + d.x * kCanvasPerWorld,
                            m_anchoredAtRelease.y - d.y * kCanvasPerWorld};
}

}  // namespace tasks
