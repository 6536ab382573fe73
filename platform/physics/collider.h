#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;
class b2Fixture;

namespace pf {

class PhysicsSystem;
class Rigidbody2D;

// A contact shape. It belongs to the nearest enabled Rigidbody2D on its object or a parent;
// without one it is a static body of its own that follows its object when moved. Enabling
// and disabling the component switches the shape on and off. Sizes follow the object's
// lossy scale; `offset` is in the object's own (unscaled) space.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec2 offset{};

    Rigidbody2D* attachedRigidbody() const;
    // True when the shape is in the world and contains the world point.
    bool overlapPoint(Vec2 world) const;
    bool hasShape() const { return m_fixture != nullptr; }

    void onEnable() override;
    void onDisable() override;

    // The shape in the object's own space, before offset and scale.
    struct Shape {
        bool circle = false;
        Vec2 size{1, 1};
        float radius = 0.5f;
    };
    virtual Shape shape() const = 0;

private:
    friend class PhysicsSystem;
    // The fixture as last built, in the frame of the body that holds it.
    struct Built {
        bool circle = false, sensor = false;
        Vec2 center{}, half{};
        float angle = 0, radius = 0;
        bool operator==(const Built&) const = default;
    };

    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;       // static body of its own, when no rigidbody holds it
    Rigidbody2D* m_carrier = nullptr;  // the rigidbody whose body holds the fixture
    PhysicsSystem* m_system = nullptr;
    std::uint64_t m_seq = 0;  // registration order: stable ordering of results
    Built m_built;
    int m_builtLayer = 0;
    Vec2 m_syncedPosition{};
    float m_syncedRotation = 0;
};

}  // namespace pf
