/*
 * Passes calls to the Box2D body while there is one, and otherwise falls back on values kept here
 * or on the object's pose. Enabling attaches to the current system; disabling or destruction
 * detaches through m_system. Angles are degrees outside, radians in Box2D.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics_system.h"

namespace pf {

Rigidbody2D::~Rigidbody2D() {
    // The system lists rigidbodies by raw pointer, so this one must leave before its memory goes.
    if (m_system) m_system->detach(*this);
}

void Rigidbody2D::onEnable() {
    if (auto* sys = PhysicsSystem::current()) sys->attach(*this);
}

void Rigidbody2D::onDisable() {
    if (m_system) m_system->detach(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!m_body) return m_velocity;
    b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    m_velocity = v;
    if (m_body) m_body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRad2Deg : m_angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    // Without a body the push is dropped, not stored as velocities are.
    if (!m_body) return;
    // Fields changed since the last step (a mass, a body type) must count for this push.
    if (m_system) m_system->syncTransforms();
    // An impulse of 4 on mass 2 adds 2 to the velocity at once; a force of 4 adds 0.04 over a 0.02
    // s step. Passing true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) m_body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else m_body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::movePosition(Vec2 target) {
    if (!m_body) {
        // No world to move through: place the object directly.
        Vec3 p = gameObject().position();
        gameObject().setPosition({target, p.z});
        return;
    }
    // Only recorded here; a second call before the step replaces the target.
    m_hasMoveTarget = true;
    m_moveTarget = target;
}

Vec2 Rigidbody2D::position() const {
    if (!m_body) return gameObject().position().xy();
    b2Vec2 p = m_body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return m_body ? m_body->GetAngle() * kRad2Deg : gameObject().rotation(); }

float Rigidbody2D::currentMass() const {
    if (!m_body) return mass > 0 ? mass : 0;
    if (m_system) m_system->syncTransforms();  // a mass set since the last step
    return m_body->GetMass();
}

}  // namespace pf
