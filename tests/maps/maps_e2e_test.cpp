// The map modes in the real game binary, headless: the menu's openers lead to the maps, a
// scripted joystick walk finds the room, standing still loses, the hunt's button kills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/localization.h"
#include "map_test_support.h"
#include "maps/game_logic.h"
#include "maps/map_scene.h"
#include "maps/map_texts.h"
#include "maps/player.h"
#include "platform/core/random.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using mapstest::kMaps;
using mapstest::ShippedMap;

// Runs the binary on scene `scene` with a stored variant and language.
testsupport::GameRun play(int scene, int variant, const std::string& language, const std::string& script,
                          double seconds, int seed = 1) {
    // Lives until the function returns, so the stored prefs are still on disk while the game runs.
    testsupport::TempDir prefs;
    // The language goes into the JSON as it stands, so it must hold nothing that needs escaping.
    // The variant is stored as FreeRun: the tests here use 0 for finding a room, 1 for the free
    // run and 2 for the hunt.
    std::ofstream(prefs.file("prefs.json"))
        << R"({"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":")" << language
        << R"("},"FreeRun":{"int":)" << variant << "}}}";
    testsupport::GameRunOptions o;
    o.args = {"--scene",   std::to_string(scene),  "--seed", std::to_string(seed), "--ads", "never",
              "--seconds", std::to_string(seconds)};
    o.script = script;
    o.prefsDir = prefs.path().string();
    auto run = testsupport::runGame(o);
    // The error code overload keeps a failed clean-up from throwing. The run's folder is gone once
    // this returns, so callers read only what the result holds in memory, and extra dumps belong
    // in a folder of their own.
    std::error_code ec;
    std::filesystem::remove_all(run.dir, ec);
    return run;
}

std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (auto& l : v) s += l + "\n";
    return s;
}

class MapInTheGame : public ::testing::TestWithParam<ShippedMap> {};

TEST_P(MapInTheGame, AScriptedWalkFindsTheRoomOfTheTask) {
    const auto& c = GetParam();
    // The room the seed picks (a seed per map, so the walks end in different rows): the
    // task's draw is the first of the run.
    const int seed = c.index * 7;
    // Has to match the --seed given to the game below: Quarn, index 7, uses 49 in both places.
    // Another draw between this line and the next would shift the room away from the game's.
    pf::Random::seed(seed);
    int room = pf::Random::Range(c.firstRow, c.firstRow + 7) - c.firstRow;

    // Walked there leg by leg on the joystick.
    maps::MapData m = mapstest::loadShipped(c.scene);
    mapstest::Planner plan(m, 0.55f);
    auto route = plan.route(m.start, m.rooms[room].goal);
    ASSERT_FALSE(route.empty());
    const float speed = maps::kCrewSpeed;
    testsupport::TempDir dir;
    std::ostringstream script;
    // Taken at 0.3 s, before the first push at 0.5 s, so the dump still shows the full time limit
    // and the task.
    script << "0.3 dump " << dir.file("start.json") << "\n";
    double t = 0.5;
    pf::Vec2 at = m.start;
    // Each command holds the stick until the next one, so a leg lasts its length divided by the
    // speed: a leg twice as long as the speed's figure takes two seconds. Nothing corrects the
    // walk on the way; every leg counts on the previous one having ended at its waypoint.
    for (pf::Vec2 p : route) {
        pf::Vec2 d = (p - at).normalized();
        script << t << " joystick " << d.x << " " << d.y << "\n";
        t += (p - at).length() / speed;
        at = p;
    }
    script << t << " joystick 0 0\n";
    // The extra half second lets the result appear before the final dump.
    auto run = play(c.index, 0, app::kEnglish, script.str(), t + 0.5, seed);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::ifstream in(dir.file("start.json"));
    // With exceptions off, an absent or broken dump gives a discarded value, which the next line
    // reports as a plain failure.
    nlohmann::json start = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(start.is_discarded());
    EXPECT_EQ(testsupport::textAt(start, "timeLeftText"), maps::GameLogic::f2(c.limit))
        << "no time runs before the first move";
    ASSERT_EQ(testsupport::textAt(start, "TasksText"), "TASK: FIND A ROOM " + maps::text::kEnTasks[c.firstRow + room])
        << "the seed picked another room than the walk heads for";

    EXPECT_EQ(testsupport::textAt(run.dump, "WinLoseText"), "VICTORY!") << testsupport::textAt(run.dump, "TasksText");
    EXPECT_EQ(testsupport::textAt(run.dump, "TasksText"), "PERFORMED!");
    std::string result = testsupport::textAt(run.dump, "ResText");
    // rfind from position 0 is a prefix test; the seconds between this prefix and the ending are
    // left open, as they depend on the route.
    EXPECT_EQ(result.rfind("YOU ARE DONE FOR\n", 0), 0u) << result;
    EXPECT_TRUE(result.ends_with(" sec.")) << result;
    EXPECT_EQ(testsupport::countEvents(run.dump, "sound", {{"clip", "victory"}}), 1);
    // Counts the call to show an ad, which is expected even though play() passes "--ads never".
    EXPECT_EQ(testsupport::countEvents(run.dump, "ad", {{"what", "show-called"}}), 1);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapInTheGame, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return info.param.scene; });

TEST(MapsInTheGame, OneStepThenStandingStillLosesWhenTheClockRunsOut) {
    // The short push at 0.2 s starts Halvane's 20 s clock, which therefore runs out at about 20.2
    // s; ending at 20.8 s leaves time for the defeat to show.
    auto run = play(5, 0, app::kSpanish, lines({"0.2 joystick 1 0", "0.3 joystick 0 0"}), 20.8);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::string shown = testsupport::textAt(run.dump, "timeLeftText");
    // The clock stops on the frame that passes zero, so the last digit depends on the frame's
    // length: the prefix accepts -0.01 as well as -0.05.
    EXPECT_EQ(shown.rfind("-0.0", 0), 0u) << shown;
    EXPECT_EQ(testsupport::textAt(run.dump, "WinLoseText"), "DERROTA");
    EXPECT_EQ(testsupport::textAt(run.dump, "TasksText"), "FALLADO!");
    EXPECT_EQ(testsupport::textAt(run.dump, "ResText"), "USTED NO DEBE SER APLASTADO, INTENTE UNA VEZ MÁS");
    EXPECT_EQ(testsupport::countEvents(run.dump, "sound", {{"clip", "defeat"}}), 1);
}

class HuntTimeout : public ::testing::TestWithParam<ShippedMap> {};

TEST_P(HuntTimeout, TheClockStopsAtZeroWhenTheHuntRunsOut) {
    const auto& c = GetParam();
    // No input at all: the hunt's clock needs no first move. One second beyond the limit is
    // enough, so Quarn runs for 91 s.
    auto run = play(c.index, 2, app::kEnglish, "", c.hunt + 1.0);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(testsupport::textAt(run.dump, "WinLoseText"), "DEFEAT");
    // Exact here, unlike the room search, whose clock may end slightly below zero.
    EXPECT_EQ(testsupport::textAt(run.dump, "timeLeftText"), "0.00");
}

INSTANTIATE_TEST_SUITE_P(Maps, HuntTimeout, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return info.param.scene; });

TEST(MapsInTheGame, TheImposterOpenerLeadsToTheHuntAndTheButtonKills) {
    // Menu: modes, the imposter opener, then the Quarn button.
    auto run = play(0, 0, app::kEnglish,
                    lines({"0.3 tap ModesPanelOpen", "0.6 tap MapImposterSelectPanelOpen", "0.9 tap QuarnMode"}), 1.5);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.dump["scene"]["name"], "Quarn");
    // The run began with 0 stored, so the 2 can only come from the menu taps.
    EXPECT_EQ(run.dump["prefs"]["FreeRun"], 2);
    EXPECT_EQ(testsupport::textAt(run.dump, "TasksText"), "Kill all crew members");
    ASSERT_NE(testsupport::object(run.dump, "KillButton"), nullptr);

    // In Halvane the first bot wanders through the hall of the start: press the button
    // until it is in reach.
    std::vector<std::string> taps;
    // Taps from 0.1 s to 2.0 s, the last one 0.2 s before the run ends.
    for (int i = 1; i <= 20; ++i) taps.push_back(std::to_string(0.1 * i) + " tap KillButton");
    auto hunt = play(5, 2, app::kEnglish, lines(taps), 2.2);
    ASSERT_EQ(hunt.exitCode, 0) << hunt.stderrText;
    // Twenty taps but a single kill: those made with no bot in reach must stay silent.
    EXPECT_EQ(testsupport::countEvents(hunt.dump, "sound", {{"clip", "kill"}}), 1);
    const auto* bot = testsupport::object(hunt.dump, "Bot0");
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ((*bot)["tag"], "Untagged");
    std::string timer = testsupport::textAt(hunt.dump, "timeLeftText");
    EXPECT_NEAR(std::stod(timer), 60 - 2.2, 0.1) << "the hunt's clock runs from the start";
}

TEST(MapsInTheGame, FreeRunShowsTheRoomAndNoTimer) {
    // 35 s outlasts Quarn's 30 s limit for finding a room, so a clock running unseen would have
    // ended in a defeat by the time of the dump.
    auto run = play(7, 1, app::kRussian, lines({"0.2 joystick 0 1", "3.0 joystick 0 0"}), 35);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(testsupport::textAt(run.dump, "timeLeftText"), "");
    EXPECT_EQ(testsupport::textAt(run.dump, "TasksText"), "");
    EXPECT_FALSE(testsupport::textAt(run.dump, "RoomName").empty());
    EXPECT_EQ(testsupport::textAt(run.dump, "WinLoseText"), "");
    EXPECT_EQ(testsupport::countEvents(run.dump, "ad", {{"what", "show-called"}}), 0);
}

}  // namespace
