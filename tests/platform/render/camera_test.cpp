/*
 * Checks how a Camera maps between world units, screen pixels and viewport fractions, and which
 * camera Camera::main() picks. The fixture fixes the screen at 720 x 1280, so the expected pixels
 * can be worked out by hand and need no window. World y points up and screen y points down, which
 * the conversions have to turn over. orthographicSize is half the height of the view in world
 * units.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace pf;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::setScreenSizeOverride(720, 1280);
        engine.registerScene(0, "s", [](Scene&) {});
        engine.loadSceneNow(0);
    }
    // The override is static and would outlast this fixture's engine, so it is set back to 0 x 0
    // for the tests that follow.
    void TearDown() override { Camera::setScreenSizeOverride(0, 0); }

    // With size 5 the view is 10 units high, and 1280 / 10 gives 128 pixels per unit.
    Camera* makeCamera(const std::string& name, Vec3 pos, float size = 5) {
        auto* o = engine.createObject(name);
        o->localPosition = pos;
        auto* c = o->addComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }

    Engine engine;
};

}  // namespace

TEST_F(CameraTest, AspectFollowsTheScreenAndTheViewport) {
    Camera* c = makeCamera("Cam", {0, 0, -10});
    EXPECT_FLOAT_EQ(c->aspect(), 0.5625f);
    Camera::setScreenSizeOverride(1280, 720);
    EXPECT_FLOAT_EQ(c->aspect(), 1280.f / 720.f);
    c->viewport = {0, 0, 0.5f, 1};
    // Half of the 1280 pixel width is 640, over the full height of 720.
    EXPECT_FLOAT_EQ(c->aspect(), 640.f / 720.f);
}

TEST_F(CameraTest, WorldToScreenPlacesTheViewAroundTheCameraWithYDown) {
    // Size 5 on 720 x 1280: 128 pixels per unit, the camera at (2, 1).
    Camera* c = makeCamera("Cam", {2, 1, -10});
    EXPECT_FLOAT_EQ(c->pixelsPerUnit(), 128.f);
    struct Case {
        Vec3 world;
        Vec2 screen;
    } cases[] = {
        {{2, 1, 0}, {360, 640}},          // centre
        {{2, 6, 0}, {360, 0}},            // top edge
        {{2, -4, 0}, {360, 1280}},        // bottom edge
        {{2 - 2.8125f, 1, 0}, {0, 640}},  // left edge: half width 5 * 0.5625
        {{3, 2, 7}, {488, 512}},          // depth does not matter
    };
    // For (3, 2), one unit right of and above the camera: x = 360 + 128 = 488, y = 640 - 128 =
    // 512.
    for (auto& k : cases) {
        Vec2 s = c->worldToScreenPoint(k.world);
        EXPECT_NEAR(s.x, k.screen.x, 1e-3) << k.world.x << "," << k.world.y;
        EXPECT_NEAR(s.y, k.screen.y, 1e-3) << k.world.x << "," << k.world.y;
    }
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    Camera* c = makeCamera("Cam", {-3.5f, 7.25f, -10}, 6.4f);
    // On this screen the rectangle starts 180 pixels from the left and 128 from the top, and is
    // 360 x 1024 pixels.
    c->viewport = {0.25f, 0.1f, 0.5f, 0.8f};
    for (Vec2 p : {Vec2{0, 0}, Vec2{-10, 3}, Vec2{4.5f, -8}, Vec2{-3.5f, 7.25f}}) {
        Vec3 back = c->screenToWorldPoint(c->worldToScreenPoint({p, 2}));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        // The depth of 2 passed in is not kept: the way back always lands on the z = 0 plane.
        EXPECT_EQ(back.z, 0);
        Vec3 v = c->viewportToWorldPoint(c->worldToViewportPoint({p, 0}));
        EXPECT_NEAR(v.x, p.x, 1e-3);
        EXPECT_NEAR(v.y, p.y, 1e-3);
    }
    // The first and last points lie outside the camera's rectangle, so the conversions must carry
    // on past its edges and not clamp.
    for (Vec2 s : {Vec2{0, 0}, Vec2{360, 640}, Vec2{719, 1279}}) {
        Vec2 back = c->worldToScreenPoint(c->screenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-2);
        EXPECT_NEAR(back.y, s.y, 1e-2);
    }
    // Viewport corners: (0, 0) is the bottom-left of the camera's rectangle on screen.
    Vec2 bl = c->worldToScreenPoint(c->viewportToWorldPoint({0, 0}));
    EXPECT_NEAR(bl.x, 180, 1e-2);
    EXPECT_NEAR(bl.y, 128 + 1024, 1e-2);
}

TEST_F(CameraTest, SizeChangesTheScale) {
    Camera* c = makeCamera("Cam", {0, 0, -10}, 5);
    float x5 = c->worldToScreenPoint({1, 0, 0}).x;
    c->orthographicSize = 10;
    float x10 = c->worldToScreenPoint({1, 0, 0}).x;
    // One unit is 128 pixels from the centre at size 5 and 64 at size 10.
    EXPECT_NEAR(x5 - 360, 2 * (x10 - 360), 1e-3);
    c->orthographicSize = 0;  // broken setting: no division by zero
    EXPECT_TRUE(std::isfinite(c->worldToScreenPoint({1, 0, 0}).x));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = makeCamera("First", {});
    Camera* tagged = makeCamera("Tagged", {});
    // With no tag set, the enabled camera made first is used.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->setEnabled(true);
    // The component is enabled again here, but its inactive object is enough to rule it out.
    tagged->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    // There is no falling back to a disabled or inactive camera; callers get null.
    EXPECT_EQ(Camera::main(), nullptr);
}
