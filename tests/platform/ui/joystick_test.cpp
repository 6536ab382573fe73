/*
 * Checks the axis values of an on-screen joystick fed by a finger, by keys or by a scripted
 * override. Finger positions are written as canvas offsets from its centre and converted to screen
 * pixels before being fed. Axes run from -1 to 1 with up positive, while canvas y and the handle's
 * position grow downwards. The override wins over a held finger, and keys are tested with no
 * finger down.
 */
#include "ui_fixture.h"

using namespace uitest;

namespace {

// A joystick of radius 100 canvas units centred at (200, 1000), on a 1080x1920 screen
// (1.5 pixels per unit) so canvas and screen units differ.
class JoystickTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        build(
            [&](Scene&, GameObject* root) {
                // Anchored to the top left corner, so (200, 1000) is directly its centre in canvas
                // units.
                js = ui::makeJoystick(root, "Joystick", ui::Place::at({0, 0}, {200, 1000}, {200, 200}));
            },
            {1080, 1920});
    }
    Vec2 screenAt(Vec2 canvas) { return canvas * 1.5f; }
    Joystick* js = nullptr;
    const Vec2 centre{200, 1000};
};

}  // namespace

TEST_F(JoystickTest, RestsAtZero) {
    EXPECT_EQ(js->horizontal(), 0);
    EXPECT_EQ(js->vertical(), 0);
    EXPECT_NE(js->handle, nullptr);
}

TEST_F(JoystickTest, DragSetsAxesClampedAndReleaseReturnsToZero) {
    struct Case {
        Vec2 offset;  // canvas units from the centre, y down
        float h, v;
    } cases[] = {
        {{50, 0}, 0.5f, 0},
        {{0, -50}, 0, 0.5f},  // up the screen is positive
        {{0, 80}, 0, -0.8f},
        {{300, 0}, 1, 0},                     // far outside: clamped
        {{-300, -300}, -0.70711f, 0.70711f},  // clamped to the circle, not per axis
    };
    // A press on the exact centre reads zero; the moves below continue this one press.
    down(screenAt(centre));
    EXPECT_NEAR(js->horizontal(), 0, 1e-4f);
    for (const Case& c : cases) {
        move(screenAt(centre + c.offset));
        EXPECT_NEAR(js->horizontal(), c.h, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(js->vertical(), c.v, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_GE(js->horizontal(), -1.f);
        EXPECT_LE(js->horizontal(), 1.f);
    }
    // The handle follows, no further than the rim.
    EXPECT_NEAR(js->handle->anchoredPosition.x, -70.711f, 0.01f);
    EXPECT_NEAR(js->handle->anchoredPosition.y, -70.711f, 0.01f);
    // Released where the axis would read 1, so the zero must come from the release and not from
    // the position.
    up(screenAt(centre + Vec2{300, 0}));
    EXPECT_EQ(js->horizontal(), 0);
    EXPECT_EQ(js->vertical(), 0);
    EXPECT_EQ(js->handle->anchoredPosition, Vec2(0, 0));
}

TEST_F(JoystickTest, APressOffCentreStartsThereAndOtherFingersAreIgnored) {
    down(screenAt(centre + Vec2{-50, 0}), 0);
    EXPECT_NEAR(js->horizontal(), -0.5f, 1e-3f);
    // If this finger were followed, the axis would jump to 0.5.
    down(screenAt(centre + Vec2{50, 0}), 1);  // a second finger on it
    EXPECT_NEAR(js->horizontal(), -0.5f, 1e-3f);
    // Lifting the ignored finger must not end the first one's hold.
    up(screenAt(centre), 1);
    EXPECT_NEAR(js->horizontal(), -0.5f, 1e-3f);
    up(screenAt(centre), 0);
    EXPECT_EQ(js->horizontal(), 0);
}

TEST_F(JoystickTest, KeysDriveItWhenNoFingerHoldsIt) {
    struct Case {
        std::vector<Key> keys;
        float h, v;
    } cases[] = {
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::W}, 0, 1},
        {{Key::Down}, 0, -1},
        {{Key::Left, Key::Right}, 0, 0},
        {{Key::Up, Key::D}, 0.70711f, 0.70711f},
    };
    // Opposite keys cancel, and a diagonal is scaled to length 1: 1 / sqrt(2) = 0.70711 on each
    // axis.
    for (const Case& c : cases) {
        Input::beginFrame();
        for (Key k : c.keys) Input::keyDown(k);
        frame();
        EXPECT_NEAR(js->horizontal(), c.h, 1e-4f);
        EXPECT_NEAR(js->vertical(), c.v, 1e-4f);
        // Keys are released in a frame of their own, so the next case starts from rest.
        Input::beginFrame();
        for (Key k : c.keys) Input::keyUp(k);
        frame();
        EXPECT_EQ(js->horizontal(), 0);
    }
}

TEST_F(JoystickTest, ScriptedOverrideWinsWhileSet) {
    down(screenAt(centre + Vec2{50, 0}));
    Input::setVirtualJoystick(Vec2{-0.25f, 2.f});
    EXPECT_FLOAT_EQ(js->horizontal(), -0.25f);
    // Each axis is limited separately here. Cutting (-0.25, 2) to the circle, as a drag does,
    // would give about (-0.124, 0.992).
    EXPECT_FLOAT_EQ(js->vertical(), 1.f);  // kept in range
    Input::setVirtualJoystick(std::nullopt);
    // The finger is still down at half the radius, so its value returns as soon as the override is
    // cleared.
    EXPECT_NEAR(js->horizontal(), 0.5f, 1e-3f);
}
