#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_2d.h"

class b2World;
class b2Body;
class b2Fixture;

namespace pf {

class Collider;
class Rigidbody2D;

// The physics world of an engine: one Box2D world for all scenes.
//
// Each fixed step: bodies take the poses of objects moved since the last step (a teleport
// for dynamic bodies), the world steps, dynamic and kinematic bodies write their poses
// back to their objects, and then the contact hooks run on every component of both
// objects: enter on the first step two shapes touch, stay on every later step they still
// touch, exit on the first step they no longer do. A shape switched off or an object
// deactivated ends its contacts: exit goes to the side still active on the next step.
// A removed object's pairs are dropped without a report.
//
// No component code runs while Box2D is inside a step or callback: contacts are read from
// the world after the step and delivered from a snapshot, so a hook may switch shapes,
// move, create or remove objects; what it does takes effect for the next step.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    // The current engine's physics system, or null (logged once) when it has none.
    static PhysicsSystem* current();

    void fixedStep(float dt) override;
    void objectRemoved(GameObject& obj) override;

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    void ignoreLayerCollision(int layerA, int layerB, bool ignore);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    bool layersCollide(int layerA, int layerB) const;

    std::vector<Collider*> overlapPointAll(Vec2 point, int layerMask);
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, int layerMask);
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
    std::vector<RaycastHit2D> boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                         int layerMask);

    // Brings bodies and shapes up to date with their objects (poses, sizes, layers,
    // rigidbody fields). Runs before every step and every query.
    void syncTransforms();

    int bodyCount() const;
    int touchingPairCount() const { return static_cast<int>(m_pairs.size()); }

    // Called by the components as they are switched on and off.
    void attach(Collider& c);
    void detach(Collider& c);
    void attach(Rigidbody2D& rb);
    void detach(Rigidbody2D& rb);

private:
    class Filter;
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::shared_ptr<LifeToken> ta, tb;
        bool trigger = false;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    enum class Phase { Enter, Stay, Exit };

    Rigidbody2D* carrierFor(const Collider& c) const;
    void buildFixture(Collider& c);
    void destroyFixture(Collider& c);
    void applyBodySettings(Rigidbody2D& rb, bool force);
    void applyMass(Rigidbody2D& rb);
    Collider* usable(b2Fixture* f) const;
    bool shouldTouch(b2Fixture* a, b2Fixture* b) const;
    bool hears(const Collider& c) const;  // a component on its object or its body's overrides a hook
    void addPair(std::map<PairKey, Pair>& into, Collider* a, Collider* b, bool trigger) const;
    std::map<PairKey, Pair> touchingPairs();
    void dispatchContacts();
    void deliver(Phase phase, bool trigger, Collider* self, const std::shared_ptr<LifeToken>& selfToken,
                 Collider* other, const std::shared_ptr<LifeToken>& otherToken);
    std::vector<Collider*> sorted(std::vector<Collider*> found) const;

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Filter> m_filter;
    std::array<std::uint32_t, 32> m_ignore{};  // bit b of entry a: layers a and b do not touch
    std::vector<Collider*> m_colliders;        // with a fixture, in attach order
    std::vector<Rigidbody2D*> m_rigidbodies;   // with a body, in attach order
    std::map<PairKey, Pair> m_pairs;           // touching after the last step
    std::uint64_t m_nextSeq = 1;
    float m_lastDt = 0.02f;
};

}  // namespace pf
