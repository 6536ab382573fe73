#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;

namespace pf {

class PhysicsSystem;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body the physics world moves. Colliders on this object and on its children (down to
// the next Rigidbody2D) become its shapes. The public fields may be changed at any time;
// they reach the body before the next step.
//
// Velocities are world units per second; angular velocity is degrees per second.
// Without a PhysicsSystem (or while disabled) the calls keep their values locally, so a
// component can still read back what it set.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    bool fixedRotation = false;
    // > 0 replaces the mass the shapes would give (density 1); <= 0 keeps theirs.
    float mass = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    // Off: the body leaves the world (no motion, no contacts) but keeps its state.
    bool simulated = true;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addImpulse(Vec2 impulse) { addForce(impulse, ForceMode2D::Impulse); }
    // Moves the body to `target` during the next step, with the velocity that takes it
    // there, so it pushes and triggers on the way (meant for kinematic bodies).
    void movePosition(Vec2 target);

    Vec2 position() const;   // the body's world position (the object's without a body)
    float rotation() const;  // degrees
    float currentMass() const;
    bool hasBody() const { return m_body != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    struct Applied {
        BodyType bodyType = BodyType::Dynamic;
        float gravityScale = 1, mass = 1, linearDamping = 0, angularDamping = 0;
        bool fixedRotation = false, simulated = true;
    };

    b2Body* m_body = nullptr;
    PhysicsSystem* m_system = nullptr;
    Vec2 m_velocity{};  // kept while there is no body
    float m_angularVelocity = 0;
    bool m_hasMoveTarget = false;
    Vec2 m_moveTarget{};
    Vec2 m_savedVelocity{};   // the velocity to restore after a movePosition step
    Vec2 m_syncedPosition{};  // the object's pose when last written to or read from the body
    float m_syncedRotation = 0;
    Applied m_applied;
};

}  // namespace pf
