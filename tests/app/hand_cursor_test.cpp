#include <gtest/gtest.h>

#include "app/hand_cursor.h"
#include "app/localization.h"
#include "app_test_support.h"
#include "platform/core/engine.h"

namespace {

// Two scenes, each with a hint object.
class HandCursorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i)
            engine.registerScene(i, "Hints" + std::to_string(i), [this](pf::Scene& s) {
                hint = s.createObject("Hand");
                hint->addComponent<app::HandCursor>();
            });
    }
    bool visit(int scene) {
        EXPECT_TRUE(engine.loadSceneNow(scene));
        engine.frame(1 / 60.f);
        return static_cast<bool>(hint);
    }
    apptest::FreshPrefs prefs;
    pf::Engine engine;
    pf::ObjectRef hint;  // a handle: it reads as none once the hint removed itself
};

TEST_F(HandCursorFixture, ShownOnTheFirstVisitOnly) {
    EXPECT_TRUE(visit(0));
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kHandCursor), 1);
    engine.frame(1 / 60.f);
    EXPECT_TRUE(hint);       // stays for its scene's life
    EXPECT_FALSE(visit(1));  // the other scene's hint never shows
    EXPECT_FALSE(visit(0));
}

TEST_F(HandCursorFixture, NeverAgainAfterARestart) {
    EXPECT_TRUE(visit(1));
    pf::Prefs::save();
    pf::Prefs::open(prefs.dir().path().string());  // a new run on the same device
    EXPECT_FALSE(visit(1));
}

}  // namespace
