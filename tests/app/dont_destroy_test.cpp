#include <gtest/gtest.h>

#include "app/dont_destroy.h"
#include "platform/core/engine.h"

namespace {

// A "menu" that brings an audio object each time it loads, and a "mode" without one.
TEST(DontDestroy, ExactlyOneAudioObjectAfterManyReturns) {
    pf::Engine engine;
    std::vector<pf::GameObject*> brought;
    engine.registerScene(0, "Menu", [&](pf::Scene& s) {
        auto* a = s.createObject("Audio");
        a->tag = "Audio";
        a->addComponent<app::DontDestroy>();
        brought.push_back(a);
    });
    engine.registerScene(1, "Mode", [](pf::Scene& s) { s.createObject("Thing"); });
    ASSERT_TRUE(engine.loadSceneNow(0));
    engine.frame(1 / 60.f);
    for (int i = 0; i < 5; ++i) {
        engine.loadScene(1);
        engine.frame(1 / 60.f);
        engine.frame(1 / 60.f);
        EXPECT_EQ(engine.findGameObjectsWithTag("Audio").size(), 1u) << "in the mode, round " << i;
        engine.loadScene(0);
        engine.frame(1 / 60.f);
        engine.frame(1 / 60.f);
        EXPECT_EQ(engine.findGameObjectsWithTag("Audio").size(), 1u) << "in the menu, round " << i;
    }
    // The first one is never replaced.
    EXPECT_FALSE(brought.front()->isDestroyed());
    EXPECT_EQ(engine.findWithTag("Audio"), brought.front());
}

}  // namespace
