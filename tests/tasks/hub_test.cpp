/*
 * Drives the hub scene in process: the set-up loads it through its real builder, runs a frame and
 * looks up the MiniGames component, and the tests then press buttons by name. Results are read
 * from the panels' active flags, the recorded sound events and the engine's pending or active
 * scene. Sound events add up over a test, so most checks compare with a count taken just before
 * the press. After a reload the component must be looked up again, because the old pointer belongs
 * to the previous scene.
 */
#include "tasks/mini_games.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/back_key.h"
#include "hub_fixture.h"
#include "tasks/buy_drinks.h"
#include "tasks/calibrate_disributor_logic.h"
#include "tasks/chore_frame.h"
#include "tasks/hub_scene.h"
#include "tasks/prime_shileds.h"
#include "tasks/start_reactor.h"

namespace {

class HubTest : public taskstest::ChoreFixture {
protected:
    void SetUp() override {
        // The whole hub is registered here instead of going through buildChore, so `chore` stays
        // null and the fixture's find() searches the entire engine, inactive objects included.
        engine.registerScene(3, "ChoreHub", tasks::buildChoreHub);
        ASSERT_TRUE(engine.loadSceneNow(3));
        // The start chime is recorded by the end of this frame, so tests begin with a count of 1,
        // not 0.
        frames(1);
        hub = engine.findObjectOfType<tasks::MiniGames>();
        ASSERT_NE(hub, nullptr);
    }
    tasks::MiniGames* hub = nullptr;
};

TEST_F(HubTest, PlaysItsSoundOnceWhenTheSceneStarts) {
    EXPECT_EQ(sounds("hubChime"), 1);
    frames(30);
    EXPECT_EQ(sounds("hubChime"), 1);
}

// Each hub button activates its own chore, with the hub sound first, and touches nothing else.
TEST_F(HubTest, EachButtonOpensItsChoreInTheHubsOrder) {
    struct Entry {
        const char* button;
        const char* chore;  // the object name of the chore panel, where this file knows it
    };
    // The position in this table is the index expected in hub->Tasks. A null name skips only the
    // name check; the other checks still run for that entry.
    const Entry entries[7] = {
        {"OpenCalibrateDisributor", "CalibrateDisributorChore"},
        {"OpenPrimeShileds", "PrimeShiledsChore"},
        {"UnlockManifolds", nullptr},
        {"RecordTemperature", nullptr},
        {"StartReactor", "StartReactorChore"},
        {"SwipeCard", nullptr},
        {"BuyDrinks", "BuyDrinksChore"},
    };
    ASSERT_EQ(hub->Tasks.size(), 7u);
    for (auto& t : hub->Tasks) EXPECT_FALSE(t->activeSelf());
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(entries[i].button);
        if (entries[i].chore) {
            EXPECT_EQ(hub->Tasks[static_cast<size_t>(i)]->name, entries[i].chore);
        }
        EXPECT_NE(hub->Tasks[static_cast<size_t>(i)]->getComponent<tasks::ChoreFrame>(), nullptr);
        int chimes = sounds("hubChime");
        press(entries[i].button);
        EXPECT_EQ(sounds("hubChime"), chimes + 1);
        // Nothing closes a chore between presses, so the opened ones add up: after the press at i
        // = 2, chores 0 to 2 are active and 3 to 6 are still hidden. A button opening the wrong
        // chore breaks this pattern.
        for (int j = 0; j < 7; ++j) EXPECT_EQ(hub->Tasks[static_cast<size_t>(j)]->activeSelf(), j <= i) << j;
        EXPECT_TRUE(hub->gameObject().activeSelf());
    }
    EXPECT_NE(hub->Tasks[0]->getComponent<tasks::CalibrateDisributorLogic>(), nullptr);
    EXPECT_NE(hub->Tasks[1]->getComponent<tasks::PrimeShileds>(), nullptr);
    EXPECT_NE(hub->Tasks[4]->getComponent<tasks::StartReactor>(), nullptr);
    EXPECT_NE(hub->Tasks[6]->getComponent<tasks::BuyDrinks>(), nullptr);
    // Opening a chore only shows a panel within the hub and must not ask for a scene change.
    EXPECT_FALSE(engine.pendingSceneLoad());
}

TEST_F(HubTest, InfoPanelOpensSilentlyAndClosesWithTheSound) {
    ASSERT_TRUE(hub->UIPanel);
    EXPECT_FALSE(hub->UIPanel->activeSelf());
    int chimes = sounds("hubChime");
    press("OpenUIPanel");
    EXPECT_TRUE(hub->UIPanel->activeSelf());
    EXPECT_EQ(sounds("hubChime"), chimes);
    press("CloseUIPanel");
    EXPECT_FALSE(hub->UIPanel->activeSelf());
    EXPECT_EQ(sounds("hubChime"), chimes + 1);
}

TEST_F(HubTest, HintStripOnlyHides) {
    ASSERT_TRUE(hub->TasksPanel);
    EXPECT_TRUE(hub->TasksPanel->activeSelf());
    int chimes = sounds("hubChime");
    press("CloseTasksPanelPanel");
    EXPECT_FALSE(hub->TasksPanel->activeSelf());
    EXPECT_EQ(sounds("hubChime"), chimes + 1);
}

TEST_F(HubTest, MenuLoadsTheMainMenuSilently) {
    int chimes = sounds("hubChime");
    press("Menu");
    // press() also runs a frame, which carries out the load, so the active scene can be checked
    // instead of a pending one.
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_EQ(sounds("hubChime"), chimes);
}

// Every chore's close button reloads the hub, whatever state it is in.
TEST_F(HubTest, EveryCloseButtonReloadsTheHub) {
    // `hub` is replaced inside the loop, so each pass indexes the Tasks of the freshly loaded
    // scene.
    for (size_t i = 0; i < hub->Tasks.size(); ++i) {
        SCOPED_TRACE(hub->Tasks[i]->name);
        hub->Tasks[i]->setActive(true);
        frames(1);
        auto* close = hub->Tasks[i]->find("Console/CloseGame");
        ASSERT_NE(close, nullptr);
        // Clicked directly because press() would run a frame, and the load would be done before
        // the pending request could be read.
        close->getComponent<pf::Button>()->click();
        // With no request pending, value_or gives -1, which fails the comparison without reading
        // an empty optional.
        EXPECT_EQ(engine.pendingSceneLoad().value_or(-1), 3);
        frames(1);  // the hub again, every chore hidden and fresh
        hub = engine.findObjectOfType<tasks::MiniGames>();
        ASSERT_NE(hub, nullptr);
        for (auto& t : hub->Tasks) EXPECT_FALSE(t->activeSelf());
    }
}

// Back closes an open chore (a fresh hub), and from the hub itself goes to the menu.
TEST_F(HubTest, BackClosesAnOpenChoreThenGoesToTheMenu) {
    press("StartReactor");
    auto* back = engine.findObjectOfType<app::BackKey>();
    ASSERT_NE(back, nullptr);
    back->onBack();
    EXPECT_EQ(engine.pendingSceneLoad().value_or(-1), 3);
    frames(1);
    // The frame above reloaded the hub, so the earlier BackKey pointer must not be used again.
    back = engine.findObjectOfType<app::BackKey>();
    ASSERT_NE(back, nullptr);
    back->onBack();
    EXPECT_EQ(engine.pendingSceneLoad().value_or(-1), 0);
}

TEST_F(HubTest, AMissingChoreIsLoggedNotFatal) {
    // Leaves indexes 0 to 2. The BuyDrinks button still exists but asks for index 6, which is now
    // past the end.
    hub->Tasks.resize(3);
    press("BuyDrinks");
    EXPECT_TRUE(pf::log::contains("no chore object at index 6"));
}

}  // namespace
