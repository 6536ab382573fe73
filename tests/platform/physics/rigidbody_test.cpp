/*
 * Checks that what is set on a rigid body (velocity, mass, force, spin, gravity, layer rules)
 * shows up after fixed steps of 0.02 s. Each test builds objects with the fixture's helpers,
 * changes the body, steps the world and reads back the transform, velocity, events or log. Tests
 * that loop over cases destroy their objects and run one more step, so a round does not meet the
 * bodies of the last.
 */
#include "physics_fixture.h"

using namespace pf;

class Rigidbody : public pft::PhysicsTest {
protected:
    // Gravity is off for this body, so it moves only by what the test applies.
    Rigidbody2D* floating(Vec2 at, float mass = 1) {
        auto* o = box("Body", at, {1, 1});
        auto* rb = body(o, BodyType::Dynamic, 0);
        rb->mass = mass;
        return rb;
    }
};

TEST_F(Rigidbody, VelocityReadsBackAndMovesTheObject) {
    auto* rb = floating({0, 0});
    rb->setVelocity({3, -1});
    EXPECT_EQ(rb->velocity(), (Vec2{3, -1}));
    steps(50);  // one second
    EXPECT_NEAR(rb->gameObject().position().x, 3.f, 1e-3f);
    EXPECT_NEAR(rb->gameObject().position().y, -1.f, 1e-3f);
    // At the old velocity five more steps would add 0.3 to x, far outside the tolerance.
    rb->setVelocity({});
    steps(5);
    EXPECT_NEAR(rb->gameObject().position().x, 3.f, 1e-3f);
}

TEST_F(Rigidbody, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        Vec2 impulse;
        Vec2 velocity;
    } cases[] = {{1, {0, 9}, {0, 9}}, {2, {0, 9}, {0, 4.5f}}, {0.5f, {1, -1}, {2, -2}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.mass);
        auto* rb = floating({0, 0}, c.mass);
        EXPECT_NEAR(rb->currentMass(), c.mass, 1e-5f);
        // No step runs before the velocity is read: an impulse counts at once.
        rb->addImpulse(c.impulse);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
        Component::destroy(&rb->gameObject());
        steps(1);
    }
}

TEST_F(Rigidbody, ForceActsOverTheStepAndMassChangedAtRunTimeCounts) {
    auto* rb = floating({0, 0});
    rb->mass = 4;  // changed after the body exists
    rb->addForce({8, 0});
    steps(1);
    // 8 / 4 * 0.02 = 0.04; the earlier mass of 1 would give 0.16.
    EXPECT_NEAR(rb->velocity().x, 8.f / 4 * 0.02f, 1e-5f);
}

TEST_F(Rigidbody, GravityScaleZeroAndStopHoldsTheBodyInTheAir) {
    auto* o = box("Runner", {0, 5}, {1, 1});
    auto* rb = body(o);
    steps(10);
    EXPECT_LT(o->position().y, 5.f);
    rb->gravityScale = 0;
    // The fall left a downward velocity that would carry on without gravity, so it is cleared too.
    rb->setVelocity({});
    float y = o->position().y;
    steps(20);
    EXPECT_FLOAT_EQ(o->position().y, y);
    Physics2D::setGravity({0, 0});
    rb->gravityScale = 1;
    steps(5);
    EXPECT_FLOAT_EQ(o->position().y, y);
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, 0}));
}

TEST_F(Rigidbody, IgnoredLayerPairsPassThroughEachOther) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        auto* ground = box("Ground", {0, 0}, {10, 1});
        ground->layer = 9;
        auto* crate = box("Crate", {0, 2}, {1, 1});
        crate->layer = 8;
        body(crate);
        Physics2D::ignoreLayerCollision(8, 9, ignore);
        // Asked with the layers swapped: the rule holds for the pair in either order.
        EXPECT_EQ(Physics2D::getIgnoreLayerCollision(9, 8), ignore);
        // A stopped crate rests at 0.5 + 0.5 = 1, half of each box's height.
        steps(50);
        if (ignore) EXPECT_LT(crate->position().y, -2.f);
        else EXPECT_NEAR(crate->position().y, 1.f, 0.03f);
        Component::destroy(ground);
        Component::destroy(crate);
        steps(1);
    }
    Physics2D::ignoreLayerCollision(40, 1);  // out of range: logged, nothing changes
    EXPECT_TRUE(log::contains("layers must be 0..31"));
}

TEST_F(Rigidbody, IgnoringLayersMidContactEndsIt) {
    auto* zone = box("Zone", {0, 0}, {2, 2}, true);
    zone->layer = 1;
    auto* p = box("P", {0, 0}, {0.5f, 0.5f});
    p->layer = 2;
    body(p, BodyType::Dynamic, 0);
    listen(p, "p");
    step();
    EXPECT_EQ(step(), (std::vector<std::string>{"p.tstay:Zone"}));
    // Neither shape moves, so the exit can come only from the new layer rule.
    Physics2D::ignoreLayerCollision(1, 2);
    EXPECT_EQ(step(), (std::vector<std::string>{"p.texit:Zone"}));
    EXPECT_TRUE(step().empty());
}

TEST_F(Rigidbody, RotationIsWrittenBackUnlessFixed) {
    for (bool fixed : {false, true}) {
        auto* rb = floating({0, 0});
        rb->fixedRotation = fixed;
        rb->setAngularVelocity(90);
        steps(50);
        // Each step is taken to keep 0.999 of the spin. The exponent 25, half the 50 steps, gives
        // the average over the second: about 87.8 degrees.
        EXPECT_NEAR(rb->gameObject().rotation(), fixed ? 0.f : 90.f * std::pow(1 - 0.02f * 0.05f, 25),
                    fixed ? 1e-4f : 2.f);
        Component::destroy(&rb->gameObject());
        steps(1);
    }
}

TEST_F(Rigidbody, TooSmallShapeIsLoggedAndStillWorks) {
    auto* o = box("Flat", {0, 0}, {1, 0});
    body(o, BodyType::Dynamic, 0);
    EXPECT_TRUE(log::contains("too small"));
    steps(2);
    EXPECT_EQ(o->position().y, 0.f);
}
