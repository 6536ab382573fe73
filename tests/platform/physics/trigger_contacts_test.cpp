/*
 * Checks which trigger events reach which object, and on which step. Each step() returns the
 * events of that step as text such as "b.tenter:Zone": the listener's label, the event and the
 * other object's name. Comparing a whole list therefore also proves the order and that nothing
 * else was heard, while the longer runs gather the events and count them.
 */
#include "physics_fixture.h"

using namespace pf;
using pft::count;

namespace {

// Moves its kinematic body a fixed distance every fixed step.
struct Slide : Component {
    Vec2 perStep;
    explicit Slide(Vec2 d) : perStep(d) {}
    // Needs a Rigidbody2D on the same object. The target is worked out from the body's own
    // position, so the moves add up: 45 steps of 0.1 make 4.5 units.
    void fixedUpdate() override {
        auto* rb = gameObject().getComponent<Rigidbody2D>();
        rb->movePosition(rb->position() + perStep);
    }
};

}  // namespace

class TriggerContacts : public pft::PhysicsTest {
protected:
    // A zone at the origin and a small ball sliding through it along x at 0.1 per step.
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    void SetUp() override {
        zone = box("Zone", {0, 0}, {2, 2}, true);
        ball = engine.createObject("Ball");
        // The ball's edge starts at -1.75 and the zone's face is at -1, so the first steps pass
        // with no contact.
        ball->setPosition({-2, 0, 0});
        ball->addComponent<CircleCollider2D>()->radius = 0.25f;
        // 5 units per second * 0.02 s = 0.1 per step; with no gravity the ball stays on the x
        // axis.
        body(ball, BodyType::Dynamic, 0)->setVelocity({5, 0});
        listen(zone, "z");
        listen(ball, "b");
    }
};

TEST_F(TriggerContacts, EnterOnceStayEveryStepWhileInsideExitOnceOnBothSides) {
    std::vector<std::vector<std::string>> frames;
    for (int i = 0; i < 60; ++i) frames.push_back(step());

    // -1 means not seen. The loop keeps the last match, and the step-by-step comparison below
    // catches an extra enter or exit.
    int entered = -1, exited = -1;
    for (int i = 0; i < 60; ++i) {
        if (count(frames[i], "b.tenter:Zone")) entered = i;
        if (count(frames[i], "b.texit:Zone")) exited = i;
    }
    ASSERT_GE(entered, 0);
    ASSERT_GT(exited, entered);
    // Inside: 2.5 units of travel (zone width + ball diameter) at 0.1 per step.
    EXPECT_NEAR(exited - entered, 25, 1);
    for (int i = 0; i < 60; ++i) {
        const auto& f = frames[i];
        if (i == entered) EXPECT_EQ(f, (std::vector<std::string>{"z.tenter:Ball", "b.tenter:Zone"}));
        else if (i > entered && i < exited)
            EXPECT_EQ(f, (std::vector<std::string>{"z.tstay:Ball", "b.tstay:Zone"})) << "step " << i;
        else if (i == exited) EXPECT_EQ(f, (std::vector<std::string>{"z.texit:Ball", "b.texit:Zone"}));
        else EXPECT_TRUE(f.empty()) << "step " << i;
    }
    EXPECT_NEAR(ball->position().x, -2 + 60 * 0.1f, 1e-3f);  // a trigger does not slow it
}

TEST_F(TriggerContacts, StayKeepsComingForABodyAtRestInsideTheZone) {
    auto* rb = ball->getComponent<Rigidbody2D>();
    // Stopped first, or the ball would slide out of the zone during the long wait.
    rb->setVelocity({});
    ball->setPosition({0.5f, 0, 0});
    ASSERT_EQ(step(), (std::vector<std::string>{"z.tenter:Ball", "b.tenter:Zone"}));
    // Long enough for the body to fall asleep.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(count(step(), "b.tstay:Zone"), 1) << "step " << i;
}

TEST_F(TriggerContacts, KinematicMovePositionDrivesTriggersAgainstStaticZone) {
    // Kinematic against static: pairs Box2D itself never makes.
    struct Case {
        bool moverIsTrigger;
        bool zoneIsTrigger;
    };
    // At least one side is a trigger in each case; two solid shapes are not covered here.
    for (Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "mover trigger " << c.moverIsTrigger << ", zone trigger "
                                        << c.zoneIsTrigger);
        // Placed at y = 10, well clear of the fixture's zone and the ball that is still sliding
        // along y = 0.
        auto* gate = box("Gate", {0, 10}, {1, 1}, c.zoneIsTrigger);
        auto* card = box("Card", {-2, 10}, {0.5f, 0.5f}, c.moverIsTrigger);
        body(card, BodyType::Kinematic);
        card->addComponent<Slide>(Vec2{0.1f, 0});
        listen(card, "c");
        listen(gate, "g");
        std::vector<std::string> all;
        // The shapes overlap while the card's x is between -0.75 and 0.75, about steps 13 to 28,
        // so 45 steps cover the whole pass.
        for (int i = 0; i < 45; ++i)
            for (auto& e : step()) all.push_back(e);
        EXPECT_EQ(count(all, "c.tenter:Gate"), 1);
        EXPECT_EQ(count(all, "g.tenter:Card"), 1);
        EXPECT_EQ(count(all, "c.texit:Gate"), 1);
        EXPECT_NEAR(count(all, "c.tstay:Gate"), 14, 1);  // 1.5 units inside at 0.1 per step
        EXPECT_EQ(count(all, "c.center:Gate"), 0);
        EXPECT_NEAR(card->position().x, -2 + 45 * 0.1f, 1e-3f);
        // Both go before the next case, which puts new objects with the same names in the same
        // places.
        Component::destroy(gate);
        Component::destroy(card);
        steps(1);
    }
}

TEST_F(TriggerContacts, ShapeSwitchedOnOrObjectShownInsideTheZoneEnters) {
    ball->getComponent<Rigidbody2D>()->setVelocity({});
    ball->setPosition({0, 0, 0});
    auto* shape = ball->getComponent<CircleCollider2D>();
    // No step has run yet, so the zone has not met the ball and there is no exit to report.
    shape->setEnabled(false);
    EXPECT_TRUE(step().empty());
    shape->setEnabled(true);
    EXPECT_EQ(step(), (std::vector<std::string>{"z.tenter:Ball", "b.tenter:Zone"}));

    zone->setActive(false);
    EXPECT_EQ(step(), (std::vector<std::string>{"b.texit:Zone"}));  // the hidden zone hears nothing
    EXPECT_TRUE(step().empty());
    // Showing the zone again counts as a new contact: both sides get an enter, though the ball
    // never moved.
    zone->setActive(true);
    EXPECT_EQ(step(), (std::vector<std::string>{"z.tenter:Ball", "b.tenter:Zone"}));
}

TEST_F(TriggerContacts, TheRigidbodysObjectHearsContactsOfItsChildShapes) {
    // With the ball's own shape off, only the child's shape can touch the zone. The child has no
    // body of its own and is carried by the ball's.
    ball->getComponent<CircleCollider2D>()->setEnabled(false);
    auto* reach = engine.createObject("Reach", ball);
    reach->addComponent<CircleCollider2D>()->isTrigger = true;
    listen(reach, "r");
    std::vector<std::string> all;
    for (int i = 0; i < 30; ++i)
        for (auto& e : step()) all.push_back(e);
    EXPECT_EQ(count(all, "b.tenter:Zone"), 1);   // the body's object
    EXPECT_EQ(count(all, "r.tenter:Zone"), 1);   // the shape's own object
    EXPECT_EQ(count(all, "z.tenter:Reach"), 1);  // `other` is the shape, not its body
}
