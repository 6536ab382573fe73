/*
 * Checks how a camera adapts to the shape of the screen and how a follower tracks its target. The
 * fixture overrides the screen size, builds a scene with a camera and its fitting component, and
 * runs a frame before the size or field of view is read. Orthographic cases come from a table,
 * while perspective, rotation and overwriting have tests of their own. Blend and projection are
 * read while the scene is being built, so a test sets them before it starts the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/camera_constant_width.h"
#include "app/camera_look.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "tests/support/param_names.h"

namespace {

// A camera object with CameraConstantWidth on a screen of a chosen size.
class CameraFitting : public ::testing::Test {
protected:
    // The scene function is only registered here. It runs at the load in startOn and copies the
    // fixture's blend and projection at that moment.
    void SetUp() override {
        pf::Camera::setScreenSizeOverride(720, 1280);
        engine.registerScene(0, "Cam", [this](pf::Scene& s) {
            auto* o = s.createObject("Main Camera");
            cam = o->addComponent<pf::Camera>();
            cam->orthographic = orthographic;
            cam->orthographicSize = 5;
            cam->fieldOfView = 60;
            fit = o->addComponent<app::CameraConstantWidth>();
            fit->WidthOrHeight = widthOrHeight;
        });
    }
    // The override is static and would otherwise carry over into later tests.
    void TearDown() override { pf::Camera::setScreenSizeOverride(0, 0); }

    void startOn(int w, int h) {
        pf::Camera::setScreenSizeOverride(w, h);
        // The fit needs the screen size in place before the load, and one frame afterwards to
        // write its result to the camera.
        ASSERT_TRUE(engine.loadSceneNow(0));
        engine.frame(1 / 60.f);
    }

    pf::Engine engine;
    pf::Camera* cam = nullptr;
    app::CameraConstantWidth* fit = nullptr;
    bool orthographic = true;
    float widthOrHeight = 0;
};

TEST(CalcVerticalFov, WorkedExamples) {
    // 60 degrees vertical at 9:16 is about 35.98 degrees horizontal ...
    float h = app::CameraConstantWidth::CalcVerticalFov(60, 1 / 0.5625f);
    // The function computes 2 * atan(tan(fov / 2) / aspect). Passing the inverse aspect turns
    // vertical into horizontal: tan 30 is 0.577, times 0.5625 is 0.325, whose arctangent doubled
    // is 35.98 degrees.
    EXPECT_NEAR(h, 35.98f, 0.01f);
    // ... which at an aspect of 0.5 needs about 66.01 degrees vertically.
    EXPECT_NEAR(app::CameraConstantWidth::CalcVerticalFov(h, 0.5f), 66.01f, 0.01f);
    // Square aspect: horizontal and vertical agree.
    EXPECT_NEAR(app::CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-3f);
}

struct OrthoCase {
    int w, h;
    float widthOrHeight;
    // The size blends from 5 * 0.5625 / aspect at 0 to 5 at 1. For 1080x2160 the aspect is 0.5,
    // giving 5.625 at blend 0 and 5.3125 halfway. For 960x1280 it is 0.75, giving 3.75.
    float expected;
};

class OrthographicFit : public CameraFitting, public ::testing::WithParamInterface<OrthoCase> {};

TEST_P(OrthographicFit, SizeFollowsTheScreen) {
    widthOrHeight = GetParam().widthOrHeight;
    startOn(GetParam().w, GetParam().h);
    EXPECT_NEAR(cam->orthographicSize, GetParam().expected, 1e-4f);
    // The starting size is kept apart from the fitted one, so later frames can work from it again.
    EXPECT_FLOAT_EQ(fit->initialSize, 5);
    EXPECT_FLOAT_EQ(fit->targetAspect, 0.5625f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OrthographicFit,
    ::testing::Values(OrthoCase{1080, 2160, 0, 5.625f},                                      // taller phone
                      OrthoCase{1080, 2160, 0.5f, 5.3125f}, OrthoCase{960, 1280, 0, 3.75f},  // aspect 0.75
                      OrthoCase{720, 1280, 0, 5},                                            // reference aspect
                      OrthoCase{1080, 1920, 0.7f, 5},                                        // same aspect, any blend
                      OrthoCase{1080, 2160, 1, 5},                                           // keep height
                      OrthoCase{1280, 720, 1, 5}, OrthoCase{1080, 2160, 3, 5},               // blend clamped to 1
                      OrthoCase{1080, 2160, -1, 5.625f}),                                    // and to 0
    [](const auto& info) {
        const OrthoCase& c = info.param;
        char blend[16];
        // The sign is spelled out as a word, so that blends of -1 and 1 on the same screen still
        // get different test names.
        std::snprintf(blend, sizeof blend, "%s%.2f", c.widthOrHeight < 0 ? "Minus" : "", std::abs(c.widthOrHeight));
        return std::to_string(c.w) + "x" + std::to_string(c.h) + "_Blend" + testsupport::caseName(blend);
    });

TEST_F(CameraFitting, PerspectiveKeepsTheComposedWidth) {
    orthographic = false;
    startOn(1000, 2000);
    // The starting 60 degrees at 9:16 become a fixed horizontal angle, from which the vertical one
    // for an aspect of 0.5 is worked out.
    EXPECT_NEAR(fit->horizontalFov, 35.98f, 0.01f);
    EXPECT_NEAR(cam->fieldOfView, 66.01f, 0.01f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);  // the other mode's value is left alone
}

TEST_F(CameraFitting, PerspectiveUnchangedAtReferenceAspectOrFullBlend) {
    orthographic = false;
    startOn(720, 1280);
    EXPECT_NEAR(cam->fieldOfView, 60, 1e-3f);
    // The aspect is now 0.45, which at blend 0 would need about 71.6 degrees. Full blend keeps the
    // starting 60.
    fit->WidthOrHeight = 1;
    pf::Camera::setScreenSizeOverride(1080, 2400);
    engine.frame(1 / 60.f);
    EXPECT_NEAR(cam->fieldOfView, 60, 1e-3f);
}

TEST_F(CameraFitting, TurningTheScreenRefitsOnTheNextFrame) {
    startOn(720, 1280);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    pf::Camera::setScreenSizeOverride(1280, 720);  // landscape
    engine.frame(1 / 60.f);
    // The wide screen has an aspect of about 1.78, so the size falls to about 1.58 to keep the
    // same width in view.
    EXPECT_NEAR(cam->orthographicSize, 5 * 0.5625f / (1280.f / 720.f), 1e-4f);
}

TEST_F(CameraFitting, OtherCodeChangingTheSizeIsOverwritten) {
    startOn(1080, 2160);
    // The fit starts from the stored 5 and not from the camera's current size. Scaling the 42
    // would give 47.25 in place of 5.625.
    cam->orthographicSize = 42;
    engine.frame(1 / 60.f);
    EXPECT_NEAR(cam->orthographicSize, 5.625f, 1e-4f);
}

// The follower takes x and y from its target and keeps z at -10. The target's own depth, 3 and
// then 0, has no effect.
TEST(CameraLook, FollowsInThePlaneAtDepthMinusTen) {
    pf::Engine engine;
    pf::GameObject* target = nullptr;
    pf::GameObject* follower = nullptr;
    engine.registerScene(0, "Look", [&](pf::Scene& s) {
        target = s.createObject("Player");
        follower = s.createObject("Main Camera");
        follower->addComponent<app::CameraLook>()->who = target;
    });
    ASSERT_TRUE(engine.loadSceneNow(0));
    target->setPosition({2, -3, 3});
    engine.frame(1 / 60.f);
    EXPECT_EQ(follower->position(), (pf::Vec3{2, -3, -10}));
    target->setPosition({-7, 4, 0});
    engine.frame(1 / 60.f);
    EXPECT_EQ(follower->position(), (pf::Vec3{-7, 4, -10}));
    // A removed target leaves the camera where it was.
    pf::Component::destroy(target);
    // Runs a frame with the target destroyed, in which the follower must keep its last position.
    engine.frame(1 / 60.f);
    EXPECT_EQ(follower->position(), (pf::Vec3{-7, 4, -10}));
}

}  // namespace
