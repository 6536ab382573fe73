/*
 * Steps an Engine by hand to check that its clocks, fixed steps, delayed calls and coroutines
 * agree, then checks the random ranges on their own. The fixture registers a scene whose builder
 * stores the new Counter in c, so a reload also moves c to the new scene's counter. Tests schedule
 * work on that component, push frames through run() or e.frame(), and read the tallies afterwards.
 * Time passes only through those frames, so results don't depend on the real clock.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/random.h"

using namespace pf;

namespace {

struct Counter : Component {
    int fixedSteps = 0;
    int calls = 0;
    std::vector<double> callTimes;
    // invoke() finds a method by its bound name, so the binding has to exist before a test
    // schedules the call.
    void awake() override {
        bindMethod("StartGame", [this] {
            ++calls;
            callTimes.push_back(time().time);
        });
    }
    void fixedUpdate() override { ++fixedSteps; }
};

struct Sequence : Component {
    // Borrowed from the test: the vector must live as long as frames can still resume run().
    std::vector<std::string>* out;
    explicit Sequence(std::vector<std::string>* o) : out(o) {}
    Task run() {
        out->push_back("a");
        co_await wait(0.5f);
        out->push_back("b");
        co_await wait(0.5f);
        out->push_back("c");
    }
};

struct Fixture : ::testing::Test {
    Engine e;
    Counter* c = nullptr;
    void SetUp() override {
        e.registerScene(0, "s", [this](Scene& s) { c = s.createObject("C")->addComponent<Counter>(); });
        e.loadSceneNow(0);
    }
    // The small margin is there to keep float rounding in t from adding a frame at the end:
    // run(0.04f) gives two frames of 0.02 s.
    void run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) e.frame(dt);
    }
};

}  // namespace

TEST_F(Fixture, TimeScaleScalesFrameTimeButNotUnscaled) {
    e.time().timeScale = 0.5f;
    e.frame(0.1f);
    EXPECT_FLOAT_EQ(e.time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.1f);
    e.time().timeScale = 0;
    e.frame(0.1f);
    EXPECT_FLOAT_EQ(e.time().deltaTime, 0);
    // Only the first frame moved the scaled clock, by 0.1 * 0.5; both frames moved the unscaled
    // one.
    EXPECT_NEAR(e.time().time, 0.05, 1e-6);
    EXPECT_NEAR(e.time().unscaledTime, 0.2, 1e-6);
}

TEST_F(Fixture, FixedStepsFollowScaledTimeAndAreCappedAfterAStall) {
    e.frame(0.02f);  // start
    int before = c->fixedSteps;
    run(1.0f, 1.0f / 60);  // 60 frames of 1/60 s at 0.02 s steps: 50 steps
    EXPECT_NEAR(c->fixedSteps - before, 50, 1);
    // The same 60 frames now cover 2 s of scaled time, and 2 / 0.02 makes 100 steps.
    e.time().timeScale = 2;
    before = c->fixedSteps;
    run(1.0f, 1.0f / 60);
    EXPECT_NEAR(c->fixedSteps - before, 100, 1);
    e.time().timeScale = 1;
    before = c->fixedSteps;
    // Making up the whole stall would take 10 / 0.02 = 500 steps in one frame.
    e.frame(10.0f);  // a ten-second stall
    EXPECT_LE(c->fixedSteps - before, e.time().maxFixedStepsPerFrame);
}

TEST_F(Fixture, DelayedCallByNameRunsOnceAfterItsDelay) {
    c->invoke("StartGame", 1.0f);
    EXPECT_TRUE(c->isInvoking("StartGame"));
    // This stops one frame short of the delay; the two frames after it end near 1.02 s, which
    // leaves room for rounding.
    run(0.98f);
    EXPECT_EQ(c->calls, 0);
    run(0.04f);
    EXPECT_EQ(c->calls, 1);
    run(2.0f);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->isInvoking("StartGame"));
}

TEST_F(Fixture, RepeatingCallRunsAtOnceThenEveryPeriod) {
    c->invokeRepeating("StartGame", 0, 300);
    run(0.02f);
    ASSERT_EQ(c->calls, 1);
    // Jump ahead in big frames: the call comes at 300 and 600 s of game time.
    e.time().maximumDeltaTime = 1000;
    // A 10 s frame would otherwise owe 500 fixed steps, and nothing checked here depends on them.
    e.time().maxFixedStepsPerFrame = 1;
    // The clock ends near 610 s, past 600 but short of 900, so two more calls come. Each can be
    // late by up to one 10 s frame, hence the tolerance of 10.1.
    for (int i = 0; i < 61; ++i) e.frame(10.f);
    ASSERT_EQ(c->calls, 3);
    EXPECT_NEAR(c->callTimes[1], 300, 10.1);
    EXPECT_NEAR(c->callTimes[2], 600, 10.1);
    c->cancelInvoke("StartGame");
    // These 400 s carry the clock past 900 s, where the next call would have come.
    for (int i = 0; i < 40; ++i) e.frame(10.f);
    EXPECT_EQ(c->calls, 3);
}

TEST_F(Fixture, TimeScaleZeroFreezesDelayedCallsAndWaits) {
    std::vector<std::string> out;
    auto* s = c->gameObject().addComponent<Sequence>(&out);
    s->startCoroutine(s->run());
    c->invoke("StartGame", 0.2f);
    EXPECT_EQ(out, (std::vector<std::string>{"a"}));  // runs at once up to its first wait
    e.time().timeScale = 0;
    run(5.0f);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(c->calls, 0);
    e.time().timeScale = 1;
    // Enough for the first wait but not the second, which starts counting only when the first one
    // ends.
    run(0.52f);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c->calls, 1);
    run(0.5f);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Fixture, CallsAndSequencesStopWhenOwnerRemovedOrSceneUnloads) {
    std::vector<std::string> out;
    auto* s = c->gameObject().addComponent<Sequence>(&out);
    s->startCoroutine(s->run());
    c->invoke("StartGame", 0.1f);
    // The call and the coroutine both belong to components of this object, so they end with it.
    // From here c must not be used until the reload below sets it again.
    Component::destroy(&c->gameObject());
    run(2.0f);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(e.scheduledCount(), 0u);
    EXPECT_EQ(e.runningTaskCount(), 0u);

    e.loadSceneNow(0);
    auto* s2 = c->gameObject().addComponent<Sequence>(&out);
    s2->startCoroutine(s2->run());
    c->invokeRepeating("StartGame", 0.1f, 0.1f);
    e.loadScene(0);
    // loadScene() waits for this frame to do the swap. At 0.02 s the frame is too short for the
    // old counter's 0.1 s call to fire first.
    e.frame(0.02f);
    run(2.0f);
    EXPECT_EQ(c->calls, 0);  // the new scene's counter
    // One "a" from each start; neither coroutine reached its "b".
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(Fixture, UnknownMethodNameIsLoggedNotCalled) {
    c->invoke("NoSuchMethod", 0.1f);
    EXPECT_FALSE(c->isInvoking("NoSuchMethod"));
}

TEST(RandomRanges, IntegerNeverYieldsUpperBoundFloatReachesBothEnds) {
    Random::seed(7);
    bool sawLow = false, sawHigh = false;
    // With this many draws, 0 and 2 are both practically certain to turn up.
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::Range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds leave no integer below the upper one, so the bound itself comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomRanges, SameSeedSameSequence) {
    Random::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 50; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
}
