/*
 * Ties a shape's life to the physics world: enabling attaches it to the current PhysicsSystem,
 * while disabling or destroying detaches it from the system it joined.
 */
#include "platform/physics/collider.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace pf {

Collider::~Collider() {
    if (m_system) m_system->detach(*this);
}

void Collider::onEnable() {
    if (auto* sys = PhysicsSystem::current()) sys->attach(*this);
}

void Collider::onDisable() {
    if (m_system) m_system->detach(*this);
}

Rigidbody2D* Collider::attachedRigidbody() const {
    // The walk starts at the shape's own object, so a body there wins over one on a parent.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider::overlapPoint(Vec2 world) const {
    if (!m_fixture) return false;
    if (m_system) m_system->syncTransforms();
    // The sync may have rebuilt the fixture, so the pointer is read and tested again.
    return m_fixture && m_fixture->TestPoint({world.x, world.y});
}

}  // namespace pf
