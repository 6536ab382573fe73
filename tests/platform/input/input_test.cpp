/*
 * Feeds pointer and key events into Input and checks what the game and the UI read back, in the
 * same frame and in later ones. Events take effect at once, while beginFrame() drops the one-frame
 * flags, the list of pointer changes and the touches that have ended. Held buttons, keys and
 * touches carry over until their release. This state is shared by the whole program, so the
 * fixture resets it around each test. Presses taken by the UI vanish from the mouse and touch
 * getters but stay in pointerChanges().
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input.h"

using namespace pf;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        // Emptied so that log::contains() can match only what this test logged. The print level
        // quiets the expected warning on the console, yet the log still records it.
        log::clear();
        log::setPrintLevel(LogLevel::Error);
    }
    void TearDown() override { Input::reset(); }
};

}  // namespace

TEST_F(InputTest, PrimaryButtonFlagsLastOneFrame) {
    Input::beginFrame();
    Input::pointerDown(0, {10, 20});
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButtonDown(1));  // only the primary button exists
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));

    // The new frame ends the down flag but not the hold, so a press is reported as new once.
    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));

    Input::pointerUp(0, {12, 22});
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    // The release brings its own position, so the mouse moves to it without a move event.
    EXPECT_EQ(Input::mousePosition(), Vec2(12, 22));

    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}

TEST_F(InputTest, DownAndUpInOneFrameAreBothSeen) {
    Input::beginFrame();
    Input::pointerDown(0, {5, 5});
    Input::pointerUp(0, {5, 5});
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // Code that polls only the held state would miss this tap; the two flags are what reveal it.
    EXPECT_FALSE(Input::getMouseButton(0));
    // The finished touch stays listed until the next beginFrame(), so a reader in this frame can
    // still find it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    ASSERT_EQ(Input::pointerChanges().size(), 2u);
    EXPECT_EQ(Input::pointerChanges()[0].kind, PointerChange::Kind::Down);
    EXPECT_EQ(Input::pointerChanges()[1].kind, PointerChange::Kind::Up);
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::beginFrame();
    Input::pointerDown(3, {100, 100});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);

    Input::beginFrame();
    // With no event for the finger, beginFrame() alone turns Began into Stationary.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    Input::beginFrame();
    // The two moves add (10, -5) and (10, -5), while the position is simply the last one given.
    Input::pointerMove(3, {110, 95});
    Input::pointerMove(3, {120, 90});
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(20, -10));  // summed over the frame
    EXPECT_EQ(Input::getTouch(0).position, Vec2(120, 90));

    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(0, 0));

    Input::pointerUp(3, {120, 90});
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);

    // Ended was visible for the rest of its frame; now the touch leaves the list.
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MoveInTheFrameOfTheDownStaysBegan) {
    Input::beginFrame();
    Input::pointerDown(0, {0, 0});
    Input::pointerMove(0, {4, 0});
    // If Moved replaced Began here, a game waiting for Began would miss the press.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, CancelEndsTheTouchWithoutARelease) {
    Input::beginFrame();
    Input::pointerDown(0, {1, 1});
    Input::beginFrame();
    // A cancel lets go of the button without raising the up flag, so game code that acts on a
    // release does nothing. The touch remains for this frame as Canceled.
    Input::pointerCancel(0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, RepeatedOrOrphanEventsCountOnce) {
    Input::beginFrame();
    Input::pointerUp(0, {1, 1});    // up with nothing down
    Input::pointerMove(1, {1, 1});  // move with nothing down
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerChanges().empty());

    Input::pointerDown(0, {1, 1});
    Input::pointerDown(0, {9, 9});  // second down for a held pointer: ignored
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(1, 1));
    EXPECT_EQ(Input::pointerChanges().size(), 1u);

    Input::beginFrame();
    // Pointer 0 is still held from the frame before, so this down is ignored as well. Of the two
    // ups that follow, the first ends the press and the second finds nothing down, which leaves
    // one change in the list.
    Input::pointerDown(0, {1, 1});
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    Input::pointerUp(0, {1, 1});
    Input::pointerUp(0, {1, 1});
    EXPECT_EQ(Input::pointerChanges().size(), 1u);
}

TEST_F(InputTest, SeveralFingersKeepTheirOrderAndOnlyPointerZeroIsTheMouse) {
    Input::beginFrame();
    Input::pointerDown(1, {50, 50});
    Input::pointerDown(0, {10, 10});
    // Touches are listed in the order the fingers went down, not by finger id, so an index is no
    // substitute for fingerId.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).fingerId, 0);
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
    Input::beginFrame();
    // Finger 1 lifts while pointer 0 stays down, so the mouse button must not notice.
    Input::pointerUp(1, {50, 50});
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}

TEST_F(InputTest, GetTouchOutOfRangeWarnsAndReturnsADefault) {
    Input::beginFrame();
    Touch t = Input::getTouch(2);
    // The default's id 0 is also a valid finger id, so callers need touchCount() to tell a real
    // touch from this one.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log::contains("out of range"));
}

TEST_F(InputTest, KeysDownUpAndRepeat) {
    Input::beginFrame();
    Input::keyDown(Key::Back);
    EXPECT_TRUE(Input::getKeyDown(Key::Back));
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::getKey(Key::Back));
    EXPECT_FALSE(Input::getKey(Key::Enter));

    Input::beginFrame();
    Input::keyDown(Key::Back);  // auto-repeat while held
    // A repeat raises no new down flag, so holding the key counts as one press of back.
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::getKey(Key::Back));

    Input::keyUp(Key::Back);
    EXPECT_TRUE(Input::getKeyUp(Key::Back));
    EXPECT_FALSE(Input::getKey(Key::Back));
    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyUp(Key::Back));
}

TEST_F(InputTest, VirtualJoystickOverrideIsKeptUntilCleared) {
    EXPECT_FALSE(Input::virtualJoystick());
    Input::setVirtualJoystick(Vec2{0.5f, -1});
    // Unlike the one-frame flags, the override survives a new frame; only setting it to nullopt
    // empties it.
    Input::beginFrame();
    ASSERT_TRUE(Input::virtualJoystick());
    EXPECT_EQ(*Input::virtualJoystick(), Vec2(0.5f, -1));
    Input::setVirtualJoystick(std::nullopt);
    EXPECT_FALSE(Input::virtualJoystick());
}

TEST_F(InputTest, APressTheUITookIsNoGameInputUntilItsRelease) {
    // A tap (down and up in one frame) by finger 0 on a button, while finger 1 plays.
    Input::beginFrame();
    Input::pointerDown(1, {300, 300});
    Input::pointerDown(0, {10, 20});
    Input::pointerUp(0, {10, 20});
    ASSERT_EQ(Input::pointerChanges().size(), 3u);
    // The changes are down 1, down 0, up 0, so index 1 is finger 0's press. Its release is already
    // recorded by now, and taking the press must hide both flags after the fact.
    Input::takeByUI(Input::pointerChanges()[1]);  // the UI dispatches the press on the button
    EXPECT_TRUE(Input::takenByUI(0));
    EXPECT_FALSE(Input::takenByUI(1));
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);  // only the playing finger
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::pointerChanges().size(), 3u);  // the UI itself still sees every change

    // Only a Down marks a press; the next press of the same finger is the game's again.
    PointerChange up = Input::pointerChanges()[0];
    // A copy of finger 1's Down with only the kind altered, so the kind alone decides that nothing
    // is taken.
    up.kind = PointerChange::Kind::Up;
    Input::takeByUI(up);
    EXPECT_FALSE(Input::takenByUI(1));
    Input::beginFrame();
    Input::pointerDown(0, {50, 60});
    EXPECT_FALSE(Input::takenByUI(0));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // Finger 1 has been held since the first frame, and finger 0's new press is visible again.
    EXPECT_EQ(Input::touchCount(), 2);

    // Held over several frames, a taken press stays out of the game's view to its release.
    Input::beginFrame();
    Input::pointerUp(0, {50, 60});
    Input::beginFrame();
    Input::pointerDown(0, {70, 80});
    // The press number is set at the Down and comes back on the matching Up, which lets a release
    // be tied to its press even in a later frame.
    unsigned long long press = Input::pointerChanges().back().press;
    Input::takeByUI(Input::pointerChanges().back());
    Input::beginFrame();
    Input::pointerMove(0, {90, 80});
    EXPECT_FALSE(Input::getMouseButton(0));
    // The one touch left is finger 1; the move of the taken finger doesn't bring it back.
    EXPECT_EQ(Input::touchCount(), 1);
    Input::pointerUp(0, {90, 80});
    EXPECT_EQ(Input::pointerChanges().back().press, press);
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}
