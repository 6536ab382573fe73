#include "physics_fixture.h"

using namespace pf;

class Queries : public pft::PhysicsTest {
protected:
    // Three overlapping tiles at the origin on layers 0, 3 and 5; the layer-5 one nearest.
    GameObject *floor0 = nullptr, *tile3 = nullptr, *tile5 = nullptr;
    void SetUp() override {
        floor0 = box("Floor", {0, 0}, {4, 4});
        tile3 = box("Tile3", {0, 0}, {1, 1});
        tile3->layer = 3;
        tile5 = box("Tile5", {0, 0}, {1, 1}, true);
        tile5->layer = 5;
        tile5->localPosition.z = -1;
    }
    static std::string name(Collider* c) { return c ? c->gameObject().name : "none"; }
};

TEST_F(Queries, OverlapPointHonoursTheLayerMask) {
    struct Case {
        Vec2 at;
        int mask;
        const char* expected;
    } cases[] = {
        {{0, 0}, Physics2D::AllLayers, "Tile5"},  // lowest z first, triggers included
        {{0, 0}, 1 << 3, "Tile3"},
        {{0, 0}, (1 << 0) | (1 << 3), "Floor"},  // same z: registered first
        {{0, 0}, 1 << 7, "none"},
        {{1.5f, 1.5f}, Physics2D::AllLayers, "Floor"},  // outside the tiles
        {{1.5f, 1.5f}, 1 << 3, "none"},
        {{3, 0}, Physics2D::AllLayers, "none"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " mask " << c.mask);
        EXPECT_EQ(name(Physics2D::overlapPoint(c.at, c.mask)), c.expected);
        // A zero-direction ray is the same point query.
        EXPECT_EQ(name(Physics2D::raycast(c.at, {0, 0}, Physics2D::Infinity, c.mask).collider), c.expected);
    }
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}).size(), 3u);
}

TEST_F(Queries, SeeObjectsWhereTheyAreNowAndSkipHiddenOrRemovedOnes) {
    // Moved by code between steps, as falling tiles are.
    tile3->setPosition({10, 0, 0});
    EXPECT_EQ(name(Physics2D::overlapPoint({10, 0}, 1 << 3)), "Tile3");
    EXPECT_EQ(name(Physics2D::overlapPoint({0, 0}, 1 << 3)), "none");
    tile3->setActive(false);
    EXPECT_EQ(name(Physics2D::overlapPoint({10, 0}, 1 << 3)), "none");
    tile3->setActive(true);
    EXPECT_EQ(name(Physics2D::overlapPoint({10, 0}, 1 << 3)), "Tile3");
    // A layer changed at run time counts at once.
    tile3->layer = 4;
    EXPECT_EQ(name(Physics2D::overlapPoint({10, 0}, 1 << 4)), "Tile3");
    Component::destroy(tile3);  // gone at once, though freed at the end of the frame
    EXPECT_EQ(name(Physics2D::overlapPoint({10, 0})), "none");
    // A resized shape is queried at its new size.
    floor0->getComponent<BoxCollider2D>()->size = {10, 10};
    EXPECT_EQ(name(Physics2D::overlapPoint({4, 4}, 1)), "Floor");
}

TEST_F(Queries, OverlapCircleFindsShapesWithinTheRadius) {
    EXPECT_EQ(name(Physics2D::overlapCircle({2.5f, 0}, 0.4f)), "none");
    EXPECT_EQ(name(Physics2D::overlapCircle({2.5f, 0}, 0.6f)), "Floor");
    EXPECT_EQ(Physics2D::overlapCircleAll({0, 0}, 0.1f, (1 << 3) | (1 << 5)).size(), 2u);
}

TEST_F(Queries, RaycastReturnsTheNearestShapeOnTheMask) {
    auto* wall = box("Wall", {10, 0}, {1, 4});
    wall->layer = 2;
    auto* far = box("Far", {20, 0}, {1, 4});
    far->layer = 6;
    RaycastHit2D hit = Physics2D::raycast({5, 0}, {2, 0});  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(name(hit.collider), "Wall");
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    EXPECT_EQ(name(Physics2D::raycast({5, 0}, {1, 0}, Physics2D::Infinity, 1 << 6).collider), "Far");
    EXPECT_FALSE(Physics2D::raycast({5, 0}, {1, 0}, 4.f));                     // too short
    EXPECT_FALSE(Physics2D::raycast({5, 0}, {0, 1}));                          // nothing above
    EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}, 100, 1 << 3).distance, 0.f);  // starts inside
}

TEST(QueriesWithoutPhysics, FindNothingAndComponentsStillWork) {
    log::setPrintLevel(LogLevel::Error);
    Engine e;
    auto* o = e.createObject("Lonely");
    o->addComponent<BoxCollider2D>();
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setVelocity({1, 2});
    EXPECT_EQ(rb->velocity(), (Vec2{1, 2}));
    rb->movePosition({3, 4});
    EXPECT_EQ(o->position().xy(), (Vec2{3, 4}));
    EXPECT_EQ(Physics2D::overlapPoint({3, 4}), nullptr);
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}));
    e.frame(0.02f);
}

TEST_F(Queries, BoxCastAllFindsWhatASlidingBoxPassesThroughInOrder) {
    // Thin trigger gates along the x axis, narrower than the cast's one slide: a shape moved
    // that far between two steps would sit in none of them at either step.
    auto* g1 = box("Gate1", {3, 0}, {0.2f, 2}, true);
    auto* g2 = box("Gate2", {5, 0}, {0.2f, 2}, true);
    auto* g3 = box("Gate3", {7, 0}, {0.2f, 2}, true);
    auto* off = box("OffThePath", {5, 3}, {0.2f, 2}, true);
    for (auto* g : {g1, g2, g3, off}) g->layer = 8;
    std::vector<RaycastHit2D> hits = Physics2D::boxCastAll({0, 0}, {0.4f, 0.4f}, 0, {1, 0}, 8, 1 << 8);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(name(hits[0].collider), "Gate1");
    EXPECT_EQ(name(hits[1].collider), "Gate2");
    EXPECT_EQ(name(hits[2].collider), "Gate3");
    EXPECT_NEAR(hits[0].distance, 2.7f, 0.02f);  // the box's leading edge meets the gate's face
    EXPECT_NEAR(hits[2].distance, 6.7f, 0.02f);

    // Backwards the order turns round; a shorter slide stops before the far gate; a shape the
    // box starts in comes first at distance 0.
    hits = Physics2D::boxCastAll({8, 0}, {0.4f, 0.4f}, 0, {-1, 0}, 8, 1 << 8);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(name(hits[0].collider), "Gate3");
    EXPECT_EQ(name(hits[2].collider), "Gate1");
    hits = Physics2D::boxCastAll({5, 0}, {0.4f, 0.4f}, 0, {1, 0}, 1.5f, 1 << 8);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(name(hits[0].collider), "Gate2");
    EXPECT_EQ(hits[0].distance, 0.f);
    // A tall box in the gap between the rows meets both rows; turned flat it meets neither.
    EXPECT_EQ(Physics2D::boxCastAll({0, 1.5f}, {0.1f, 1.6f}, 0, {1, 0}, 8, 1 << 8).size(), 4u);
    EXPECT_TRUE(Physics2D::boxCastAll({0, 1.5f}, {0.1f, 1.6f}, 90, {1, 0}, 8, 1 << 8).empty());
    // A box of no size is refused, not cast.
    EXPECT_TRUE(Physics2D::boxCastAll({0, 0}, {0, 1}, 0, {1, 0}, 8).empty());
}
