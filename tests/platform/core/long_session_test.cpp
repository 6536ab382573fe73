// A game left open for a day: the clocks must stay exact enough that short delays, waits
// and repeating calls still keep their time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"

using namespace pf;

namespace {

struct Timed : Component {
    std::vector<double> fired;
    int ticks = 0;
    std::vector<double> woke;
    void awake() override {
        bindMethod("Blink", [this] { fired.push_back(time().time); });
        bindMethod("Tick", [this] { ++ticks; });
    }
    Task waitTenth() {
        co_await wait(0.1f);
        woke.push_back(time().time);
    }
};

TEST(LongSession, ATenthOfASecondStaysATenthAfterADayOfGameTime) {
    Engine e;
    Timed* t = nullptr;
    e.registerScene(0, "s", [&](Scene& s) { t = s.createObject("T")->addComponent<Timed>(); });
    ASSERT_TRUE(e.loadSceneNow(0));

    // A day and an hour of play at ten frames a second, every fixed step taken.
    const float dt = 0.1f;
    const long frames = 25L * 3600 * 10;
    for (long i = 0; i < frames; ++i) e.frame(dt);
    const double day = frames * static_cast<double>(dt);
    ASSERT_NEAR(e.time().time, day, 1e-3);
    ASSERT_NEAR(e.time().fixedTime, day, 0.021);

    // Now at 60 frames a second, as a phone plays.
    const float frame = 1.0f / 60;
    const double start = e.time().time;
    t->invoke("Blink", 0.1f);
    t->startCoroutine(t->waitTenth());
    t->invokeRepeating("Tick", 0.1f, 0.1f);
    for (int i = 0; i < 600; ++i) e.frame(frame);  // ten seconds

    ASSERT_EQ(t->fired.size(), 1u);
    EXPECT_GE(t->fired[0] - start, 0.1 - 1e-6);
    EXPECT_LT(t->fired[0] - start, 0.1 + frame) << "fired on the first frame at or after 0.1 s";
    ASSERT_EQ(t->woke.size(), 1u);
    EXPECT_LT(t->woke[0] - start, 0.1 + frame);
    EXPECT_NEAR(t->ticks, 100, 1) << "a 0.1 s repeating call keeps its rate";
    EXPECT_NEAR(e.time().time - start, 10.0, 1e-4);
}

}  // namespace
