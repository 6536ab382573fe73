#include "physics_fixture.h"

using namespace pf;
using pft::count;

class FallingBody : public pft::PhysicsTest {};

TEST_F(FallingBody, LandsOnStaticBoxAndItsObjectFollows) {
    box("Ground", {0, 0}, {10, 1});
    auto* crate = box("Crate", {0.3f, 5}, {1, 1});
    body(crate);
    steps(10);
    float early = crate->position().y;
    EXPECT_LT(early, 5.f);  // falling, and the object shows it
    steps(140);
    EXPECT_NEAR(crate->position().y, 1.0f, 0.03f);  // resting on the ground's top at 0.5
    EXPECT_NEAR(crate->position().x, 0.3f, 0.01f);
    EXPECT_NEAR(crate->rotation(), 0.f, 0.5f);
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().y, 0.f, 0.05f);
}

TEST_F(FallingBody, CollisionEntersOnceThenStaysEveryStepUntilTheGroundIsSwitchedOff) {
    auto* ground = box("Ground", {0, 0}, {10, 1});
    auto* runner = box("Runner", {0, 1.2f}, {1, 1});
    body(runner);
    listen(runner, "r");
    listen(ground, "g");
    std::vector<std::string> all;
    for (int i = 0; i < 100; ++i)
        for (auto& e : step()) all.push_back(e);
    EXPECT_EQ(count(all, "r.center:Ground"), 1);
    EXPECT_EQ(count(all, "g.center:Runner"), 1);
    // Resting bodies fall asleep within the second; their contact must keep reporting.
    auto last = step();
    // Both sides, the shape registered first (the ground) first.
    EXPECT_EQ(last, (std::vector<std::string>{"g.cstay:Runner", "r.cstay:Ground"}));

    ground->getComponent<BoxCollider2D>()->setEnabled(false);
    auto after = step();
    // The ground object is still active, so its components hear the end too.
    EXPECT_EQ(after, (std::vector<std::string>{"g.cexit:Runner", "r.cexit:Ground"}));
    float y = runner->position().y;
    steps(10);
    EXPECT_LT(runner->position().y, y - 0.1f);  // nothing holds it up any more
}

TEST_F(FallingBody, TeleportedDynamicBodyContinuesFromItsNewPlace) {
    auto* crate = box("Crate", {0, 0}, {1, 1});
    body(crate);
    steps(5);
    crate->setPosition({20, 30, 0});
    steps(1);
    EXPECT_NEAR(crate->position().x, 20.f, 1e-4f);
    EXPECT_GT(crate->position().y, 29.f);
    EXPECT_LT(crate->position().y, 30.f);  // and it kept falling
}

TEST_F(FallingBody, ColliderOnAChildBecomesAShapeOfTheParentsBody) {
    box("Ground", {0, 0}, {10, 1});
    auto* root = engine.createObject("Character");
    root->setPosition({0, 3, 0});
    auto* feet = engine.createObject("Feet", root);
    feet->localPosition = {0, -1, 0};
    auto* c = feet->addComponent<CircleCollider2D>();
    c->radius = 0.25f;
    auto* rb = body(root);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(physics->bodyCount(), 2);  // ground and character: the feet have no body of their own
    steps(150);
    // The feet (1 below the root) rest on the ground's top at 0.5.
    EXPECT_NEAR(root->position().y, 0.5f + 0.25f + 1.f, 0.03f);
    EXPECT_NEAR(feet->position().y, 0.75f, 0.03f);
}

TEST_F(FallingBody, ScaleGrowsTheShape) {
    box("Ground", {0, 0}, {10, 1});
    auto* crate = box("Crate", {0, 3}, {1, 1});
    crate->localScale = {2, 2, 1};
    body(crate);
    steps(150);
    EXPECT_NEAR(crate->position().y, 0.5f + 1.f, 0.03f);
}
