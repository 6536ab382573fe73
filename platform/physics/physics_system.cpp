/*
 * Runs a Box2D world on behalf of the components: it builds bodies and fixtures from them, steps
 * the world, writes poses back to the objects and turns touching shapes into enter, stay and exit
 * calls. Objects and world are compared through the pose and settings last synced, so a change
 * made by game code is noticed and pushed in before each step and query. Each fixture points back
 * at its Collider, and a Collider is listed in m_colliders just while it has a fixture. Contacts
 * are read after the poses are written back, and the pair list kept from the previous step decides
 * which phase each pair is in.
 */
#include "platform/physics/physics_system.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody_2d.h"

namespace pf {

namespace {

constexpr float kMinExtent = 0.005f;   // below this Box2D's mass and contact maths break down
constexpr float kMaxRayLength = 1e5f;  // Box2D needs a finite segment

// Positive degrees turn x towards y: (1, 0) by 90 gives (0, 1). Zero skips the trigonometry and
// returns the input exactly.
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

b2BodyType toBox2D(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    // Anything that is neither kinematic nor static ends up dynamic.
    return b2_dynamicBody;
}

// A layer outside 0..31 counts as layer 0, which keeps the shifts and the m_ignore index in range.
int clampLayer(int layer) { return (layer >= 0 && layer < 32) ? layer : 0; }

// Mask 36 has bits 2 and 5 set, so layer 5 passes and layer 3 does not; -1 becomes 32 set bits and
// passes every layer.
bool layerInMask(int layer, int mask) { return (static_cast<std::uint32_t>(mask) >> clampLayer(layer)) & 1u; }

// Reads back the pointer that buildFixture stored in the fixture's user data.
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Gathers fixtures whose fat bounds meet a box.
struct Gather : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // True asks Box2D to go on with the query; false would stop at the first fixture.
        return true;
    }
};

}  // namespace

// Layer matrix and liveness, consulted by Box2D before it pairs two shapes.
class PhysicsSystem::Filter : public b2ContactFilter {
public:
    explicit Filter(const PhysicsSystem& s) : m_sys(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return m_sys.shouldTouch(a, b); }

private:
    const PhysicsSystem& m_sys;
};

PhysicsSystem::PhysicsSystem()
    : m_world(std::make_unique<b2World>(b2Vec2{0, -9.81f})), m_filter(std::make_unique<Filter>(*this)) {
    // The world keeps a bare pointer to the filter, so the filter must live as long as the world
    // does.
    m_world->SetContactFilter(m_filter.get());
}

PhysicsSystem::~PhysicsSystem() {
    // The world frees every body and fixture; components outliving it must not touch them.
    for (auto* c : m_colliders) {
        c->m_fixture = nullptr;
        c->m_ownBody = nullptr;
        c->m_carrier = nullptr;
        c->m_system = nullptr;
    }
    for (auto* rb : m_rigidbodies) {
        rb->m_body = nullptr;
        rb->m_system = nullptr;
    }
    // Goes now, while the filter it points to still exists, and not in whatever order the members
    // are destroyed.
    m_world.reset();
}

PhysicsSystem* PhysicsSystem::current() {
    Engine* e = Engine::current();
    PhysicsSystem* sys = e ? e->system<PhysicsSystem>() : nullptr;
    // Shared by all engines in the process, so the warning appears once however many calls find no
    // system.
    static bool warned = false;
    if (!sys && !warned) {
        warned = true;
        log::warning("physics: the engine has no PhysicsSystem; bodies and shapes stay out of any world");
    }
    return sys;
}

// ---- settings ------------------------------------------------------------------------

Vec2 PhysicsSystem::gravity() const {
    b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::setGravity(Vec2 g) {
    m_world->SetGravity({g.x, g.y});
    // Sleeping bodies would ignore the new pull until something woke them.
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        log::warning("ignoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                     std::to_string(b));
        return;
    }
    if (ignore) {
        // Both rows are written so the matrix stays symmetric and a lookup needs just one of them:
        // ignoring 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
        m_ignore[a] |= 1u << b;
        m_ignore[b] |= 1u << a;
    } else {
        m_ignore[a] &= ~(1u << b);
        m_ignore[b] &= ~(1u << a);
    }
    // Makes Box2D ask the filter again about contacts it already has; without this, shapes already
    // paired would keep the old answer. Every listed collider has a fixture, so no null check is
    // needed.
    for (auto* c : m_colliders) c->m_fixture->Refilter();
}

bool PhysicsSystem::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (m_ignore[a] >> b) & 1u;
}

bool PhysicsSystem::layersCollide(int a, int b) const { return !getIgnoreLayerCollision(clampLayer(a), clampLayer(b)); }

int PhysicsSystem::bodyCount() const { return m_world->GetBodyCount(); }

// ---- bodies and shapes ---------------------------------------------------------------

Rigidbody2D* PhysicsSystem::carrierFor(const Collider& c) const {
    Rigidbody2D* rb = c.attachedRigidbody();
    // A rigidbody that is enabled but has no body here yet does not count. Its shapes stand on
    // static bodies of their own until attach moves them over.
    return (rb && rb->m_body && rb->m_system == this) ? rb : nullptr;
}

void PhysicsSystem::attach(Rigidbody2D& rb) {
    if (rb.m_body) return;
    GameObject& o = rb.gameObject();
    b2BodyDef def;
    def.type = toBox2D(rb.bodyType);
    Vec3 p = o.position();
    def.position = {p.x, p.y};
    def.angle = o.rotation() * kDeg2Rad;
    // Velocities kept on the component, including those saved by an earlier detach, carry over to
    // the new body.
    def.linearVelocity = {rb.m_velocity.x, rb.m_velocity.y};
    def.angularVelocity = rb.m_angularVelocity * kDeg2Rad;
    rb.m_body = m_world->CreateBody(&def);
    rb.m_system = this;
    // Records the starting pose so the next sync does not mistake it for a move by game code.
    rb.m_syncedPosition = p.xy();
    rb.m_syncedRotation = o.rotation();
    m_rigidbodies.push_back(&rb);
    // Forced, because the remembered settings may describe an earlier body and not this new one.
    applyBodySettings(rb, true);

    // Shapes already switched on below this object move onto the new body.
    for (Collider* c : o.getComponentsInChildren<Collider>())
        if (c->m_fixture && carrierFor(*c) == &rb && c->m_carrier != &rb) {
            // The old fixture sits on another body and cannot be moved across, so it is destroyed
            // and made again. Shapes whose nearest rigidbody is a different one were left out by
            // the test above.
            destroyFixture(*c);
            buildFixture(*c);
        }
    applyMass(rb);
}

void PhysicsSystem::detach(Rigidbody2D& rb) {
    if (!rb.m_body) return;
    b2Vec2 v = rb.m_body->GetLinearVelocity();
    // The body is about to vanish, so its motion is saved for the next attach, with the angular
    // part in degrees.
    rb.m_velocity = {v.x, v.y};
    rb.m_angularVelocity = rb.m_body->GetAngularVelocity() * kRad2Deg;
    rb.m_hasMoveTarget = false;

    // Collected first, because destroyFixture erases from m_colliders and would upset a loop over
    // it.
    std::vector<Collider*> carried;
    for (auto* c : m_colliders)
        if (c->m_carrier == &rb) carried.push_back(c);
    // Must come before DestroyBody, which frees the fixtures itself and would leave each collider
    // with a dangling pointer.
    for (auto* c : carried) destroyFixture(*c);
    m_world->DestroyBody(rb.m_body);
    // Cleared before the shapes are rebuilt, so that carrierFor no longer offers this rigidbody as
    // their holder.
    rb.m_body = nullptr;
    rb.m_system = nullptr;
    m_rigidbodies.erase(std::remove(m_rigidbodies.begin(), m_rigidbodies.end(), &rb), m_rigidbodies.end());

    // Shapes that stay on find another holder (a rigidbody further up, or their own).
    for (auto* c : carried)
        if (c->isActiveAndEnabled()) buildFixture(*c);
}

void PhysicsSystem::attach(Collider& c) {
    if (c.m_fixture) return;
    // The number is given once and kept when the shape is switched off and on again, so its place
    // in sorted results and pair keys does not change.
    if (c.m_seq == 0) c.m_seq = m_nextSeq++;
    c.m_system = this;
    buildFixture(c);
}

void PhysicsSystem::detach(Collider& c) {
    destroyFixture(c);
    c.m_system = nullptr;
}

void PhysicsSystem::buildFixture(Collider& c) {
    GameObject& o = c.gameObject();
    Rigidbody2D* rb = carrierFor(c);
    Collider::Shape sh = c.shape();
    Vec3 s = o.lossyScale();

    // Centre and angle in the holder's frame, from local fields only, so that the result
    // is bit-for-bit the same while nothing between the two objects changes.
    Collider::Built b;
    GameObject* holder = rb ? &rb->gameObject() : &o;
    Vec2 p{c.offset.x, c.offset.y};
    float angle = 0;
    // Each turn scales, rotates and moves the point into the next parent's space. Offset (1, 0) on
    // a child with scale 2, rotation 90 and position (0, 3) becomes (2, 0), then (0, 2), then (0,
    // 5). When the shape has no rigidbody the holder is its own object and the loop does not run.
    for (GameObject* x = &o; x && x != holder; x = x->parent()) {
        p = rotate({p.x * x->localScale.x, p.y * x->localScale.y}, x->localRotation) + x->localPosition.xy();
        angle += x->localRotation;
    }
    Vec3 hs = holder->lossyScale();
    b.center = {p.x * hs.x, p.y * hs.y};
    b.angle = angle;
    b.circle = sh.circle;
    b.sensor = c.isTrigger;
    // Absolute values let a mirrored object keep a proper box: size (2, 1) at scale (-3, 1) gives
    // half extents (3, 0.5).
    b.half = {std::fabs(sh.size.x * s.x) * 0.5f, std::fabs(sh.size.y * s.y) * 0.5f};
    b.radius = std::fabs(sh.radius) * std::max(std::fabs(s.x), std::fabs(s.y));

    // Written as "not at least" so that NaN, which fails every comparison, is caught as well.
    bool tooSmall = sh.circle ? !(b.radius >= kMinExtent) : !(b.half.x >= kMinExtent && b.half.y >= kMinExtent);
    if (tooSmall)
        log::warning("physics: shape on " + o.path() + " is too small or not a number; using the smallest size");
    // Only the copy is raised to the minimum. The raw values go into m_built, because
    // syncTransforms recomputes raw values to compare; storing raised ones would rebuild a tiny
    // shape, and log the warning, at every sync.
    Collider::Built used = b;
    if (!(used.radius >= kMinExtent)) used.radius = kMinExtent;
    if (!(used.half.x >= kMinExtent)) used.half.x = kMinExtent;
    if (!(used.half.y >= kMinExtent)) used.half.y = kMinExtent;

    b2Body* body = rb ? rb->m_body : nullptr;
    c.m_ownBody = nullptr;
    // With no rigidbody the shape gets a static body at its object's pose, and the pose is
    // remembered so that syncTransforms can follow later moves.
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 wp = o.position();
        def.position = {wp.x, wp.y};
        def.angle = o.rotation() * kDeg2Rad;
        body = m_world->CreateBody(&def);
        c.m_ownBody = body;
        c.m_syncedPosition = wp.xy();
        c.m_syncedRotation = o.rotation();
    }

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (used.circle) {
        circle.m_p = {used.center.x, used.center.y};
        circle.m_radius = used.radius;
        fd.shape = &circle;
    } else {
        // The box takes the angle relative to the holder, in radians, since the body itself
        // already carries the holder's rotation.
        box.SetAsBox(used.half.x, used.half.y, {used.center.x, used.center.y}, used.angle * kDeg2Rad);
        fd.shape = &box;
    }
    // Equal density makes each shape weigh by its area; applyMass then scales the total to the
    // rigidbody's mass when that is above zero.
    fd.density = 1;
    fd.friction = 0.4f;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.m_builtLayer = o.layer;  // before CreateFixture: the filter reads it
    c.m_fixture = body->CreateFixture(&fd);
    c.m_built = b;
    c.m_carrier = rb;
    // Guards against listing a collider twice, which would make the loops over m_colliders handle
    // it twice.
    if (std::find(m_colliders.begin(), m_colliders.end(), &c) == m_colliders.end()) m_colliders.push_back(&c);
    if (rb) applyMass(*rb);
}

// Leaves m_system alone, so a rebuild can follow directly; detach is what ends the collider's tie
// to this system.
void PhysicsSystem::destroyFixture(Collider& c) {
    if (c.m_fixture) {
        if (c.m_ownBody) {
            m_world->DestroyBody(c.m_ownBody);  // takes its fixture along
        } else if (c.m_carrier && c.m_carrier->m_body) {
            c.m_carrier->m_body->DestroyFixture(c.m_fixture);
            // Losing a shape changes the centre of mass and inertia, so they are worked out again
            // from the shapes that remain.
            applyMass(*c.m_carrier);
        }
    }
    c.m_fixture = nullptr;
    c.m_ownBody = nullptr;
    c.m_carrier = nullptr;
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), &c), m_colliders.end());
}

// Pushes just the settings that differ from those last applied, unless forced. This runs at every
// sync, and some of these calls wake the body or reset its mass, so repeating them needlessly
// would disturb the simulation.
void PhysicsSystem::applyBodySettings(Rigidbody2D& rb, bool force) {
    b2Body* body = rb.m_body;
    auto& a = rb.m_applied;
    if (force || a.bodyType != rb.bodyType) {
        body->SetType(toBox2D(rb.bodyType));
        a.bodyType = rb.bodyType;
        // Box2D recomputes the mass from the shapes when the type changes, which drops the mass
        // set here before; the same holds for fixed rotation below.
        applyMass(rb);
    }
    if (force || a.gravityScale != rb.gravityScale) {
        body->SetGravityScale(rb.gravityScale);
        // A sleeping body would not feel the new scale until something else woke it.
        body->SetAwake(true);
        a.gravityScale = rb.gravityScale;
    }
    if (force || a.fixedRotation != rb.fixedRotation) {
        body->SetFixedRotation(rb.fixedRotation);
        a.fixedRotation = rb.fixedRotation;
        applyMass(rb);
    }
    if (force || a.linearDamping != rb.linearDamping) {
        // Negative damping is applied as 0, but the raw value is remembered, so the comparison
        // settles and the call is not repeated.
        body->SetLinearDamping(std::max(0.f, rb.linearDamping));
        a.linearDamping = rb.linearDamping;
    }
    if (force || a.angularDamping != rb.angularDamping) {
        body->SetAngularDamping(std::max(0.f, rb.angularDamping));
        a.angularDamping = rb.angularDamping;
    }
    if (force || a.mass != rb.mass) {
        a.mass = rb.mass;
        applyMass(rb);
    }
    if (force || a.simulated != rb.simulated) {
        body->SetEnabled(rb.simulated);
        a.simulated = rb.simulated;
    }
}

void PhysicsSystem::applyMass(Rigidbody2D& rb) {
    b2Body* body = rb.m_body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' own densities, so that the scaling below does not build on an
    // earlier one.
    body->ResetMassData();
    // A mass of zero or less, or NaN, leaves the body with the mass its shapes give it.
    if (!(rb.mass > 0)) return;
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0) {
        // Inertia grows in step with mass: shapes weighing 2 under a rigidbody of mass 6 have
        // their inertia multiplied by 3.
        md.I *= rb.mass / md.mass;
    } else {
        // With no shape mass to scale from, the mass is placed at the body's origin without
        // inertia.
        md.I = 0;
        md.center = {0, 0};
    }
    md.mass = rb.mass;
    body->SetMassData(&md);
}

// Brings the world up to date with the components: settings, moved objects and changed shapes. It
// runs before and after the step and ahead of the queries, so its comparisons must come out equal
// when nothing has changed.
void PhysicsSystem::syncTransforms() {
    for (size_t i = 0; i < m_rigidbodies.size(); ++i) {
        Rigidbody2D& rb = *m_rigidbodies[i];
        applyBodySettings(rb, false);
        GameObject& o = rb.gameObject();
        Vec2 p = o.position().xy();
        float r = o.rotation();
        // An exact comparison works because the synced pose was read from the object itself. A
        // difference means something other than the step moved it, and the body jumps to the new
        // place.
        if (p != rb.m_syncedPosition || r != rb.m_syncedRotation) {
            rb.m_body->SetTransform({p.x, p.y}, r * kDeg2Rad);
            rb.m_body->SetAwake(true);
            rb.m_syncedPosition = p;
            rb.m_syncedRotation = r;
        }
    }
    // Index loop over a copy: a rebuild reorders nothing but may touch the list.
    std::vector<Collider*> colliders = m_colliders;
    for (Collider* c : colliders) {
        // The copied list may hold a collider that has lost its fixture since the copy was made.
        if (!c->m_fixture) continue;
        GameObject& o = c->gameObject();
        if (c->m_ownBody) {
            Vec2 p = o.position().xy();
            float r = o.rotation();
            if (p != c->m_syncedPosition || r != c->m_syncedRotation) {
                c->m_ownBody->SetTransform({p.x, p.y}, r * kDeg2Rad);
                c->m_syncedPosition = p;
                c->m_syncedRotation = r;
            }
        }
        // Rebuild when the holder, the size, the offset, the scale or the trigger flag changed.
        Rigidbody2D* holder = carrierFor(*c);
        // A changed holder forces a rebuild by itself, since the stored values are relative to the
        // old holder.
        bool rebuild = holder != c->m_carrier;
        if (!rebuild) {
            Collider::Shape sh = c->shape();
            // These sums must match those in buildFixture operation for operation. A rounding
            // difference between the two would make the shape look changed and be rebuilt at every
            // sync, losing its contacts each time.
            Collider::Built now = c->m_built;
            Vec3 s = o.lossyScale();
            now.circle = sh.circle;
            now.sensor = c->isTrigger;
            now.half = {std::fabs(sh.size.x * s.x) * 0.5f, std::fabs(sh.size.y * s.y) * 0.5f};
            now.radius = std::fabs(sh.radius) * std::max(std::fabs(s.x), std::fabs(s.y));
            GameObject* h = holder ? &holder->gameObject() : &o;
            Vec2 p{c->offset.x, c->offset.y};
            float angle = 0;
            for (GameObject* x = &o; x && x != h; x = x->parent()) {
                p = rotate({p.x * x->localScale.x, p.y * x->localScale.y}, x->localRotation) + x->localPosition.xy();
                angle += x->localRotation;
            }
            Vec3 hs = h->lossyScale();
            now.center = {p.x * hs.x, p.y * hs.y};
            now.angle = angle;
            rebuild = !(now == c->m_built);
        }
        if (rebuild) {
            destroyFixture(*c);
            buildFixture(*c);
        } else if (c->m_builtLayer != o.layer) {
            // The layer affects only filtering, so the fixture can stay. The new value is stored
            // first because the filter reads it.
            c->m_builtLayer = o.layer;
            c->m_fixture->Refilter();
        }
    }
}

// ---- the step ------------------------------------------------------------------------

void PhysicsSystem::fixedStep(float dt) {
    // Turns away zero, negative and NaN steps, which would break the division by dt below.
    if (!(dt > 0)) return;
    m_lastDt = dt;
    syncTransforms();

    // movePosition: the velocity that reaches the target in this step, for this step only.
    std::vector<Rigidbody2D*> moved;
    for (auto* rb : m_rigidbodies) {
        if (!rb->m_hasMoveTarget) continue;
        // The target is used up even when a static body cannot follow it, so it does not linger
        // into a later step.
        rb->m_hasMoveTarget = false;
        if (rb->m_body->GetType() == b2_staticBody) continue;
        b2Vec2 v = rb->m_body->GetLinearVelocity();
        rb->m_savedVelocity = {v.x, v.y};
        // A target 0.1 units away with dt 0.02 needs a speed of 5. Going there by velocity, not by
        // setting the position, lets the body push and touch what lies on its way.
        b2Vec2 d = b2Vec2{rb->m_moveTarget.x, rb->m_moveTarget.y} - rb->m_body->GetPosition();
        rb->m_body->SetLinearVelocity({d.x / dt, d.y / dt});
        rb->m_body->SetAwake(true);
        moved.push_back(rb);
    }

    // Eight velocity and three position iterations of the solver.
    m_world->Step(dt, 8, 3);

    // The travel speed is taken off again, or the body would coast on after reaching its target.
    // Anything the step itself added to the velocity is dropped with it.
    for (auto* rb : moved) rb->m_body->SetLinearVelocity({rb->m_savedVelocity.x, rb->m_savedVelocity.y});

    // Poses back to the objects; a parent's move carries its children along.
    for (auto* rb : m_rigidbodies) {
        b2Body* body = rb->m_body;
        // Static, disabled and sleeping bodies are skipped, so their objects are not written to.
        if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        GameObject& o = rb->gameObject();
        b2Vec2 p = body->GetPosition();
        o.setPosition({p.x, p.y, o.position().z});
        o.setRotation(body->GetAngle() * kRad2Deg);
        // Read back from the object, not copied from the body, because storing a world position in
        // local fields can round it. The next sync would take that rounding for a move.
        rb->m_syncedPosition = o.position().xy();
        rb->m_syncedRotation = o.rotation();
    }
    // Children of moved bodies that carry shapes of their own follow before the contacts
    // are read, so kinematic triggers see where everything is now.
    syncTransforms();

    dispatchContacts();
}

Collider* PhysicsSystem::usable(b2Fixture* f) const {
    Collider* c = colliderOf(f);
    // A fixture counts only while its collider still names it as its own and is not marked
    // destroyed.
    return (c && !c->isDestroyed() && c->m_fixture == f) ? c : nullptr;
}

bool PhysicsSystem::shouldTouch(b2Fixture* fa, b2Fixture* fb) const {
    Collider* a = usable(fa);
    Collider* b = usable(fb);
    if (!a || !b || a == b) return false;
    // Compares the layers stored at the last build or sync, so a changed layer takes effect when
    // syncTransforms picks it up.
    return layersCollide(a->m_builtLayer, b->m_builtLayer);
}

void PhysicsSystem::addPair(std::map<PairKey, Pair>& into, Collider* a, Collider* b, bool trigger) const {
    // Ordering by registration gives a pair one key whichever side reports it: numbers 7 and 4
    // become {4, 7}.
    if (a->m_seq > b->m_seq) std::swap(a, b);
    Pair& p = into[{a->m_seq, b->m_seq}];
    p.a = a;
    p.b = b;
    // The life tokens let later code find out that a side is gone without touching its collider
    // pointer.
    p.ta = a->lifeToken();
    p.tb = b->lifeToken();
    // Once any report marks the pair as a trigger it stays one for this step.
    p.trigger = p.trigger || trigger;
}

// Looks at the same two objects deliver calls, the shape's own and its rigidbody's, so skipping a
// shape here loses no call on its side.
bool PhysicsSystem::hears(const Collider& c) const {
    auto anyHears = [](const GameObject& o) {
        for (auto& comp : o.components())
            if (comp->hearsContacts() && !comp->isDestroyed()) return true;
        return false;
    };
    const GameObject& own = c.gameObject();
    if (anyHears(own)) return true;
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb && &rb->gameObject() != &own && anyHears(rb->gameObject());
}

std::map<PhysicsSystem::PairKey, PhysicsSystem::Pair> PhysicsSystem::touchingPairs() {
    std::map<PairKey, Pair> now;
    for (b2Contact* k = m_world->GetContactList(); k; k = k->GetNext()) {
        // Box2D also lists contacts whose bounds overlap while the shapes themselves do not touch.
        if (!k->IsTouching()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        Collider* a = usable(fa);
        Collider* b = usable(fb);
        if (!a || !b || !fa->GetBody()->IsEnabled() || !fb->GetBody()->IsEnabled()) continue;
        addPair(now, a, b, fa->IsSensor() || fb->IsSensor());
    }
    // Box2D pairs nothing unless one side is dynamic; a kinematic trigger over another
    // kinematic or a static shape still has to report, so those are tested here. Only shapes
    // whose objects hear contacts look: a pair no component hears costs no test at all.
    for (Collider* a : m_colliders) {
        b2Fixture* f = a->m_fixture;
        b2Body* body = f->GetBody();
        // Dynamic bodies are left out because the contact list above already covers them.
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled() || usable(f) != a || !hears(*a)) continue;
        Gather g;
        // The bounds only narrow the choice; the exact overlap test comes at the end of the loop.
        m_world->QueryAABB(&g, f->GetAABB(0));
        for (b2Fixture* other : g.found) {
            b2Body* ob = other->GetBody();
            // Shapes on one body do not touch each other, and a dynamic partner was covered by the
            // contact list.
            if (ob == body || ob->GetType() == b2_dynamicBody || !ob->IsEnabled()) continue;
            // At least one side must be kinematic, so two static shapes make no pair, and the next
            // line also asks for at least one trigger.
            if (body->GetType() != b2_kinematicBody && ob->GetType() != b2_kinematicBody) continue;
            if (!f->IsSensor() && !other->IsSensor()) continue;
            Collider* b = usable(other);
            if (!b || !shouldTouch(f, other)) continue;
            // When both sides hear contacts the pair is found twice, and the shared key merges the
            // two.
            if (b2TestOverlap(f->GetShape(), 0, other->GetShape(), 0, body->GetTransform(), ob->GetTransform()))
                addPair(now, a, b, true);
        }
    }
    return now;
}

void PhysicsSystem::dispatchContacts() {
    std::map<PairKey, Pair> now = touchingPairs();

    struct Event {
        Phase phase;
        Pair pair;
    };
    std::vector<Event> exits, enters, stays;
    for (auto& [key, old] : m_pairs) {
        auto it = now.find(key);
        // A pair whose trigger flag flipped counts as ended and begun: it gets an exit of the old
        // kind and an enter of the new kind in the same step.
        bool gone = it == now.end() || it->second.trigger != old.trigger;
        // If either side has died no exit is sent, since there would be no valid collider to pass.
        if (gone && old.ta->alive && old.tb->alive) exits.push_back({Phase::Exit, old});
    }
    for (auto& [key, p] : now) {
        auto it = m_pairs.find(key);
        bool continues = it != m_pairs.end() && it->second.trigger == p.trigger;
        (continues ? stays : enters).push_back({continues ? Phase::Stay : Phase::Enter, p});
    }
    // Stored before any hook runs, because a hook can remove objects and so edit m_pairs. The
    // events hold their own copies, so the loops below are not affected.
    m_pairs = std::move(now);

    // Ends first: a shape that leaves one partner and stays on another ends on the latter.
    for (auto* list : {&exits, &enters, &stays})
        for (const Event& e : *list) {
            // Each side is told in turn. The second call checks the tokens again, as the first may
            // have removed a collider.
            deliver(e.phase, e.pair.trigger, e.pair.a, e.pair.ta, e.pair.b, e.pair.tb);
            deliver(e.phase, e.pair.trigger, e.pair.b, e.pair.tb, e.pair.a, e.pair.ta);
        }

    // A hook may have removed one side: forget its pairs so nothing dangles.
    for (auto it = m_pairs.begin(); it != m_pairs.end();)
        it = (it->second.ta->alive && it->second.tb->alive) ? std::next(it) : m_pairs.erase(it);
}

void PhysicsSystem::deliver(Phase phase, bool trigger, Collider* self, const std::shared_ptr<LifeToken>& selfToken,
                            Collider* other, const std::shared_ptr<LifeToken>& otherToken) {
    auto valid = [&] {
        // Must be checked first: the colliders may be read only while both tokens say they are
        // alive.
        if (!selfToken->alive || !otherToken->alive) return false;
        // After a shape is switched off mid-dispatch it gets no more enter or stay.
        return phase == Phase::Exit || (self->isActiveAndEnabled() && other->isActiveAndEnabled());
    };
    if (!valid()) return;
    GameObject* own = &self->gameObject();
    Rigidbody2D* rb = self->attachedRigidbody();
    // The rigidbody's object hears the contacts of shapes on its children. When it is the shape's
    // own object the second slot stays empty, so no hook is called twice.
    GameObject* targets[2] = {own, (rb && &rb->gameObject() != own) ? &rb->gameObject() : nullptr};
    for (GameObject* target : targets) {
        if (!target) continue;
        auto token = target->lifeToken();
        // Goes by index and reads the size each time, because a hook may change the component
        // list.
        for (size_t i = 0; i < target->components().size(); ++i) {
            // A hook that switches off the target object ends the calls to it, but the other
            // target still gets its turn.
            if (!token->alive || !target->activeInHierarchy()) break;
            // A hook may also have removed or disabled one of the two shapes, which ends the whole
            // delivery.
            if (!valid()) return;
            Component* comp = target->components()[i].get();
            if (!comp->isActiveAndEnabled()) continue;
            switch (phase) {
                case Phase::Enter: trigger ? comp->onTriggerEnter(*other) : comp->onCollisionEnter(*other); break;
                case Phase::Stay: trigger ? comp->onTriggerStay(*other) : comp->onCollisionStay(*other); break;
                case Phase::Exit: trigger ? comp->onTriggerExit(*other) : comp->onCollisionExit(*other); break;
            }
        }
    }
}

void PhysicsSystem::objectRemoved(GameObject& obj) {
    for (auto& comp : obj.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->m_system == this) detach(*c);
        // Detaching a rigidbody rebuilds its enabled shapes on other holders. A shape of this
        // object that comes later in the list is then detached at its own turn.
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->m_system == this) detach(*rb);
    }
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        // Pairs of the removed object go without an exit call.
        bool mine = &it->second.a->gameObject() == &obj || &it->second.b->gameObject() == &obj;
        bool dead = !it->second.ta->alive || !it->second.tb->alive;
        it = (mine || dead) ? m_pairs.erase(it) : std::next(it);
    }
}

// ---- queries -------------------------------------------------------------------------

std::vector<Collider*> PhysicsSystem::sorted(std::vector<Collider*> found) const {
    // Lowest z first; equal z falls back to registration order, so the result does not depend on
    // the order in which Box2D reports fixtures.
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) {
        float za = a->gameObject().position().z, zb = b->gameObject().position().z;
        return za != zb ? za < zb : a->m_seq < b->m_seq;
    });
    return found;
}

std::vector<Collider*> PhysicsSystem::overlapPointAll(Vec2 point, int layerMask) {
    syncTransforms();
    Gather g;
    b2AABB box;
    // A tiny margin gives the query box some area. It lets in near misses, which TestPoint then
    // rejects.
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    m_world->QueryAABB(&g, box);
    std::vector<Collider*> out;
    for (b2Fixture* f : g.found) {
        Collider* c = usable(f);
        if (!c || !f->GetBody()->IsEnabled() || !layerInMask(c->gameObject().layer, layerMask)) continue;
        if (f->TestPoint({point.x, point.y})) out.push_back(c);
    }
    return sorted(std::move(out));
}

std::vector<Collider*> PhysicsSystem::overlapCircleAll(Vec2 center, float radius, int layerMask) {
    syncTransforms();
    // Written this way so that NaN is refused along with negative radii.
    if (!(radius >= 0)) {
        log::warning("overlapCircle: radius must be zero or more");
        return {};
    }
    // A circle without size is a point, so the point test answers it.
    if (radius == 0) return overlapPointAll(center, layerMask);
    b2CircleShape probe;
    probe.m_radius = radius;
    b2Transform at;
    at.Set({center.x, center.y}, 0);
    Gather g;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    m_world->QueryAABB(&g, box);
    std::vector<Collider*> out;
    for (b2Fixture* f : g.found) {
        Collider* c = usable(f);
        if (!c || !f->GetBody()->IsEnabled() || !layerInMask(c->gameObject().layer, layerMask)) continue;
        // The bounds are square and reach past the circle at the corners, so the exact shapes
        // decide.
        if (b2TestOverlap(&probe, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out.push_back(c);
    }
    return sorted(std::move(out));
}

RaycastHit2D PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    Vec2 dir = direction.normalized();
    // With no direction or no length there is no ray to cast, so this becomes a point query and
    // the hit has a zero normal.
    if (dir == Vec2{} || !(distance > 0)) {
        auto inside = overlapPointAll(origin, layerMask);
        if (!inside.empty()) hit = {inside.front(), origin, {}, 0};
        return hit;
    }
    // Box2D's ray cast does not report a shape the ray starts inside, so that case is answered
    // first. This call also syncs the transforms for the cast below.
    auto inside = overlapPointAll(origin, layerMask);
    if (!inside.empty()) return {inside.front(), origin, -dir, 0};

    float length = std::min(distance, kMaxRayLength);
    struct Nearest : b2RayCastCallback {
        const PhysicsSystem* sys;
        int mask;
        b2Fixture* best = nullptr;
        b2Vec2 point{0, 0}, normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            Collider* c = sys->usable(f);
            if (!c || !layerInMask(c->gameObject().layer, mask)) return -1;  // look through it
            best = f;
            point = p;
            normal = n;
            fraction = frac;
            return frac;  // only nearer hits from here on
        }
    } cb;
    cb.sys = this;
    cb.mask = layerMask;
    m_world->RayCast(&cb, {origin.x, origin.y}, {origin.x + dir.x * length, origin.y + dir.y * length});
    // The fraction is measured along the shortened ray: 0.3 of a length of 10 is a distance of 3.
    if (cb.best) hit = {usable(cb.best), {cb.point.x, cb.point.y}, {cb.normal.x, cb.normal.y}, cb.fraction * length};
    return hit;
}

std::vector<RaycastHit2D> PhysicsSystem::boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                    int layerMask) {
    syncTransforms();
    std::vector<RaycastHit2D> out;
    // A place or angle that is not finite would make the bounds meaningless, so nothing is
    // searched.
    if (!(size.x > 0 && size.y > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(angle)) {
        log::warning("boxCast: the box needs a finite place and a size above zero");
        return out;
    }
    Vec2 dir = direction.normalized();
    // A zero direction, or a distance that is not above zero, makes the length 0 and leaves a
    // plain overlap test at the start. Infinity is cut to the longest finite length.
    float length = (dir == Vec2{} || !(distance > 0)) ? 0.f : std::min(distance, kMaxRayLength);
    b2PolygonShape probe;
    probe.SetAsBox(std::max(size.x * 0.5f, kMinExtent), std::max(size.y * 0.5f, kMinExtent));
    b2Transform at;
    at.Set({origin.x, origin.y}, angle * kDeg2Rad);
    const b2Vec2 move{dir.x * length, dir.y * length};

    // The bounds of the whole sweep: the box where it starts and where it ends.
    b2AABB from, swept;
    probe.ComputeAABB(&from, at, 0);
    swept = from;
    // Only the side facing the movement grows: a move of (3, -2) lowers the bottom by 2 and pushes
    // the right edge out by 3.
    swept.lowerBound += b2Min(move, b2Vec2_zero);
    swept.upperBound += b2Max(move, b2Vec2_zero);
    Gather g;
    m_world->QueryAABB(&g, swept);

    struct Found {
        RaycastHit2D hit;
        Collider* c;
    };
    std::vector<Found> found;
    for (b2Fixture* f : g.found) {
        Collider* c = usable(f);
        if (!c || !f->GetBody()->IsEnabled() || !layerInMask(c->gameObject().layer, layerMask)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* shape = f->GetShape();
        bool best = false;
        RaycastHit2D hit{c, origin, -dir, 0};
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            // Overlap at the start is tested separately because the shape cast gives no useful
            // contact for shapes that already meet. Nothing can be nearer than 0, so the search of
            // this shape ends here.
            if (b2TestOverlap(&probe, 0, shape, child, at, xf)) {
                hit = {c, origin, -dir, 0};
                best = true;
                break;
            }
            if (length == 0) continue;
            b2ShapeCastInput in;
            in.proxyA.Set(shape, child);
            in.proxyB.Set(&probe, 0);
            in.transformA = xf;
            in.transformB = at;
            // Only the box moves; the fixture stands still, so lambda is the share of the box's
            // path covered at first touch.
            in.translationB = move;
            b2ShapeCastOutput o;
            if (!b2ShapeCast(&o, &in)) continue;
            // A lambda of 0.25 on a sweep of 8 puts the touch at distance 2.
            float d = o.lambda * length;
            if (!best || d < hit.distance) hit = {c, {o.point.x, o.point.y}, {o.normal.x, o.normal.y}, d};
            best = true;
        }
        if (best) found.push_back({hit, c});
    }
    // Order of meeting comes first. Shapes met at the same distance, such as those overlapped at
    // the start, fall back to z and then registration, as in the other queries.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        float za = a.c->gameObject().position().z, zb = b.c->gameObject().position().z;
        return za != zb ? za < zb : a.c->m_seq < b.c->m_seq;
    });
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.hit);
    return out;
}

}  // namespace pf
