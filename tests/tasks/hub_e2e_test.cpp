// The hub through the real binary: its texts in each language, reached from the menu, and
// back to the menu; a chore closed half-way returns to a fresh hub.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "hub_e2e_support.h"

namespace {

using namespace taskstest;

struct HubCase {
    const char* name;
    std::string id, title, menu, drinks;
};
// gtest finds this by argument-dependent lookup and prints a failing parameter by its short name
// instead of its raw bytes.
void PrintTo(const HubCase& c, std::ostream* os) { *os << c.name; }

class HubE2E : public ::testing::TestWithParam<HubCase> {};

TEST_P(HubE2E, ShowsItsButtonsInTheLanguageAndGoesBackToTheMenu) {
    const HubCase& c = GetParam();
    std::ostringstream s;
    // Times are in script order: the hub is shot at 0.3, the info panel opens at 0.35 and is shot
    // at 0.4, then it closes at 0.45 so that Menu can be tapped at 0.5.
    shot(s, 0.3, std::string("hub_") + c.name);
    s << "0.35 tap OpenUIPanel\n";
    shot(s, 0.4, std::string("hub_info_") + c.name);
    s << "0.45 tap CloseUIPanel\n0.5 tap Menu\n";
    HubRun run = playHub(c.id, s.str(), {0.3}, 0.8);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Taken at 0.3, before the first tap, so the single hubChime below can only come from the
    // scene starting.
    const auto& hub = run.dumps[0];
    EXPECT_EQ(hub["scene"]["index"], 3);
    EXPECT_EQ(testsupport::textAt(hub, "HubTitle"), c.title);
    EXPECT_EQ(testsupport::textAt(hub, "MenuText"), c.menu);
    EXPECT_EQ(testsupport::textAt(hub, "BuyDrinksText"), c.drinks);
    for (const char* b : {"OpenCalibrateDisributor", "OpenPrimeShileds", "UnlockManifolds", "RecordTemperature",
                          "StartReactor", "SwipeCard", "BuyDrinks", "Menu"})
        EXPECT_TRUE(active(hub, b)) << b;
    EXPECT_EQ(sounds(hub, "hubChime"), 1);
    // The state at the end of the run, after the Menu tap at 0.5.
    EXPECT_EQ(run.last["scene"]["index"], 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, HubE2E,
                         ::testing::Values(HubCase{"Russian", "РУССКИЙ", "ЗАДАНИЯ", "МЕНЮ", "Купить напиток"},
                                           HubCase{"English", "ENGLISH", "CHORES", "MENU", "Buy a drink"},
                                           HubCase{"Spanish", "ESPAÑOL", "TAREAS", "MENÚ", "Comprar bebida"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(HubE2EFromMenu, TheMenusChoresButtonOpensTheHub) {
    HubRun run = playHub("ESPAÑOL", "0.4 tap ModesPanelOpen\n0.8 tap MiniGamesMode\n", {}, 1.3, 3, 0);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.last["scene"]["index"], 3);
    EXPECT_EQ(testsupport::textAt(run.last, "HubTitle"), "TAREAS");
    EXPECT_EQ(sounds(run.last, "hubChime"), 1);
}

TEST(HubE2EClose, ClosingAChoreHalfWayGivesAFreshHubAndANewCode) {
    // The dumps fall between the taps: 0.6 has KeyA typed, 0.9 comes after the close at 0.7 and
    // before the reopening at 1.0, and 1.2 shows the second visit.
    HubRun run = playHub("ENGLISH", "0.3 tap BuyDrinks\n0.5 tap KeyA\n0.7 tap CloseGame\n1.0 tap BuyDrinks\n",
                         {0.6, 0.9, 1.2}, 1.3);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(testsupport::textAt(run.dumps[0], "currCodeText"), "A");
    EXPECT_FALSE(active(run.dumps[1], "BuyDrinksChore"));
    EXPECT_EQ(run.dumps[1]["scene"]["index"], 3);
    EXPECT_TRUE(active(run.dumps[2], "BuyDrinksChore"));
    // The "A" typed on the first visit must not survive the reload.
    EXPECT_EQ(testsupport::textAt(run.dumps[2], "currCodeText"), "");
    EXPECT_EQ(testsupport::textAt(run.dumps[2], "NameGame"), "Buy a drink");
    // Two visits, two codes logged (one per set-up).
    auto codesLogged = [](const nlohmann::json& dump) {
        int n = 0;
        // Adds 1 for a log event whose message starts with "BuyDrinks:", since rfind with position
        // 0 matches only at the start. The defaults in value() make an event without these fields
        // count as 0 instead of throwing.
        for (auto& e : dump["events"])
            n += e.value("kind", "") == "log" && e.value("message", "").rfind("BuyDrinks:", 0) == 0;
        return n;
    };
    EXPECT_EQ(codesLogged(run.dumps[0]), 1);
    // Events pile up over the whole run, so the final state still holds the first visit's line
    // beside the second's.
    EXPECT_EQ(codesLogged(run.last), 2);
}

}  // namespace
