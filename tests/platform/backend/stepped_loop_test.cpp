// The loop in steps (start, frame, finish), as a host that owns the frame callback drives it.
#include <gtest/gtest.h>

#include "platform/backend/app.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"
#include "tests/support/temp_dir.h"

namespace {

// Stores its frame count, and asks to quit on frame `quitAt`.
class QuitAt : public pf::Component {
public:
    // The default of 0 never matches, because `seen` is already 1 at the first comparison.
    int quitAt = 0;
    int seen = 0;
    void update() override {
        pf::Prefs::setInt("frames", ++seen);
        // Tested for equality, so the request is made once; after a host cancels it, later frames
        // do not ask again.
        if (seen == quitAt) pf::engine().requestQuit();
    }
};

pf::Options headless(const testsupport::TempDir& dir) {
    pf::Options o;
    o.headless = true;
    o.prefsDir = dir.file("prefs");
    return o;
}

// `frame` is captured by value at both levels, as the builder runs long after this function has
// returned. Only index 0 is registered.
std::function<void(pf::Engine&)> sceneQuittingAt(int frame) {
    return [frame](pf::Engine& e) {
        e.registerScene(0, "Steps",
                        [frame](pf::Scene& s) { s.createObject("Quitter")->addComponent<QuitAt>()->quitAt = frame; });
    };
}

TEST(SteppedLoop, FramesRunUntilTheGameQuitsAndFinishSaves) {
    testsupport::TempDir dir;
    pf::App app(headless(dir), sceneQuittingAt(5));
    // -1 means that the loop may go on to its frames; a missing first scene gives 2 instead.
    ASSERT_EQ(app.start(), -1);
    int frames = 0;
    while (app.frame()) ASSERT_LT(++frames, 100) << "the quit request did not end the loop";
    EXPECT_EQ(frames, 4);  // the fifth frame asks and is the last
    EXPECT_EQ(app.finish(), 0);
    // Opened again after finish, so that the count is looked up in the saved preferences. It is 5,
    // one more than `frames`, because the quitting frame also stores its count.
    pf::Prefs::open(dir.file("prefs"));
    EXPECT_EQ(pf::Prefs::getInt("frames"), 5);
}

TEST(SteppedLoop, AHostThatTakesBackTheQuitRequestPlaysOn) {
    testsupport::TempDir dir;
    pf::App app(headless(dir), sceneQuittingAt(2));
    ASSERT_EQ(app.start(), -1);
    EXPECT_TRUE(app.frame());
    EXPECT_FALSE(app.frame());
    ASSERT_TRUE(pf::engine().quitRequested());
    pf::engine().cancelQuit();
    EXPECT_TRUE(app.frame());
    EXPECT_TRUE(app.frame());
    // Two frames up to the request and two after it was cancelled; the refused frame had still run
    // its update.
    EXPECT_EQ(pf::Prefs::getInt("frames"), 4);
    EXPECT_EQ(app.finish(), 0);
}

TEST(SteppedLoop, StartReportsAMissingFirstScene) {
    testsupport::TempDir dir;
    pf::Options o = headless(dir);
    o.startScene = 7;
    pf::App app(o, sceneQuittingAt(1));
    EXPECT_EQ(app.start(), 2);
}

}  // namespace
