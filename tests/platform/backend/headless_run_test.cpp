/*
 * Runs the built game as a separate process without a window and judges it by what it leaves
 * behind: exit code, error text, JSON dump, screenshot and stored preferences. Most tests play the
 * demo scene for a set number of frames or seconds, some with a script of timed input lines. The
 * exit code is checked before the dump is read, and looked-up objects are checked for null before
 * use, so a failed run reports its own error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

using namespace testsupport;

namespace {
// Kept as text because it goes on the command line; the dump gives the same scene as a number.
constexpr const char* kDemo = "99";
}

TEST(HeadlessRun, WritesPictureAndDumpOfTheDemoScene) {
    TempDir tmp;
    std::string shot = tmp.file("out.png");
    auto r = runGame({.args = {"--scene", kDemo, "--frames", "30", "--seed", "1"}, .screenshot = shot});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // A lower bound only: it catches an empty or cut-off file, while the picture itself is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    EXPECT_EQ(r.dump["scene"]["index"], 99);
    EXPECT_EQ(r.dump["scene"]["name"], "Demo");
    EXPECT_EQ(r.dump["timeScale"], 1.0);
    EXPECT_TRUE(hasText(r.dump, "Привет, экипаж! Задание: найти реактор."));
    EXPECT_TRUE(hasText(r.dump, "¡Hola, tripulación! ¿Dónde está el reactor?"));
    const auto* button = object(r.dump, "DemoButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->contains("rect"));
    EXPECT_GT((*button)["rect"][2].get<double>(), 100);  // drawn, not collapsed
    const auto* crew = object(r.dump, "CrewHero");
    ASSERT_NE(crew, nullptr);
    EXPECT_TRUE(crew->contains("rect"));  // world objects that draw have a rectangle too
    // What a sprite or an image shows is named, so scripts can read pictures.
    ASSERT_TRUE(crew->contains("sprite"));
    EXPECT_FALSE((*crew)["sprite"].get<std::string>().empty());
    const auto* ball = object(r.dump, "Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->contains("sprite"));
    EXPECT_EQ(r.dump["frame"], 30);
    // Objects with only a contact shape get a rectangle too.
    const auto* zone = object(r.dump, "GoalZone");
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->contains("rect"));
    EXPECT_NEAR((*zone)["rect"][2].get<double>(), 120, 1);  // 1.2 units at 100 px a unit
}

TEST(HeadlessRun, TheDemoBallFallsAndRestsOnTheFloor) {
    auto r = runGame({.args = {"--scene", kDemo, "--seconds", "3"}});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto* ball = object(r.dump, "Ball");
    ASSERT_NE(ball, nullptr);
    // Floor top at -1.4, ball radius 0.25.
    EXPECT_NEAR((*ball)["position"][1].get<double>(), -1.15, 0.05);
}

TEST(HeadlessRun, ScriptedTapsDragsAndPicksReachTheScene) {
    // The times matter: the dropdown is tapped at 0.6 so that its list is open when the tap at 0.9
    // looks for an item in it. The run goes on to 2.5 s, well past the last line at 1.2.
    auto r = runGame({.args = {"--scene", kDemo, "--seconds", "2.5"},
                      .script = "0.2 tap DemoButton\n"
                                "0.4 tap DemoButton\n"
                                "0.6 tap DemoDropdown\n"
                                "0.9 tap ESPAÑOL\n"
                                "1.2 drag Joystick 500 1190 0.5   # push the stick right\n"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(textAt(r.dump, "ClickCount"), "taps: 2");
    EXPECT_EQ(textAt(r.dump, "PickedLanguage"), "language: ESPAÑOL");
    const auto* crew = object(r.dump, "CrewHero");
    ASSERT_NE(crew, nullptr);
    EXPECT_GT((*crew)["position"][0].get<double>(), 0.5);  // moved right while the stick was held
}

TEST(HeadlessRun, ScriptScreenshotAndDumpLinesWriteFiles) {
    TempDir tmp;
    std::string dir = tmp.path().string();
    auto r = runGame({.args = {"--scene", kDemo, "--frames", "40"},
                      .script = "0.3 screenshot " + dir + "/a.png\n0.3 dump " + dir + "/a.json\n",
                      .dump = false});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(std::filesystem::exists(dir + "/a.png"));
    std::ifstream f(dir + "/a.json");
    nlohmann::json j;
    f >> j;
    // A script line takes effect on a frame, so the dump may be up to one frame of 1/60 s away
    // from 0.3; the tiny extra is for rounding.
    EXPECT_NEAR(j["unscaledTime"].get<double>(), 0.3, 1.0 / 60 + 1e-6);
}

TEST(HeadlessRun, BadArgumentsAndScriptsExitWithCode2NamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string mentions;
    } cases[] = {
        {{"--frames", "abc"}, "", "abc"},
        {{"--no-such-flag"}, "", "--no-such-flag"},
        {{"--scene", "77", "--frames", "1"}, "", "77"},
        {{"--frames", "5"}, "0.1 tap\n", "line 1"},
        {{"--frames", "5"}, "# ok\n0.1 jump 3 4\n", "line 2"},
        {{"--scene", kDemo, "--frames", "30"}, "0.1 tap NoSuchButton\n", "NoSuchButton"},
    };
    for (auto& c : cases) {
        auto r = runGame({.args = c.args, .script = c.script, .dump = false});
        EXPECT_EQ(r.exitCode, 2) << c.mentions << "\n" << r.stderrText;
        EXPECT_NE(r.stderrText.find(c.mentions), std::string::npos) << r.stderrText;
    }
}

// Two processes share one preferences folder. The second is told the device speaks Russian, so
// Spanish in its dump can only come from what the first one stored.
TEST(HeadlessRun, PreferencesSurviveARestart) {
    TempDir tmp;
    std::string prefs = tmp.path().string();
    auto first = runGame({.args = {"--frames", "3", "--device-lang", "es"}, .prefsDir = prefs});
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    auto second = runGame({.args = {"--frames", "3", "--device-lang", "ru"}, .prefsDir = prefs});
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(second.dump["prefs"]["LOCALIZATION_KEY"], "ESPAÑOL");
}
