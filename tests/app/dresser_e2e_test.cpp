// The real game, headless, started straight in the dresser (scene 2) or the animation
// viewer (scene 8) and played by taps on the buttons' names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "tests/support/game_run.h"

namespace {

// exitCode stays -1 until execGame returns; last is the dump asked for by --dump, while dumps
// holds one entry per bare dump line of the script, in script order.
struct Run {
    int exitCode = -1;
    nlohmann::json last;
    std::vector<nlohmann::json> dumps;
    std::string log;
};

// Lines "<time> <command>"; a bare "<time> dump" gets a file name.
Run play(int scene, const std::vector<std::string>& script, double seconds, const std::string& prefsDir,
         const std::string& ads = "always") {
    // Holds the script, the dumps and the captured stderr. All results are read into Run before
    // returning, because this directory object goes out of scope here.
    apptest::TempDir work;
    std::string text;
    int dumps = 0;
    // The file number grows only on dump lines, so "0.3 dump", "1.0 tap RandomChange", "1.2 dump"
    // write d0.json and d1.json, and the read loop below can rebuild the same names from the
    // count.
    for (const auto& line : script)
        text += line.ends_with(" dump") ? line + " " + work.file("d" + std::to_string(dumps++) + ".json") + "\n"
                                        : line + "\n";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game opens it.
    std::ofstream(work.file("script.txt")) << text;
    Run run;
    run.exitCode =
        testsupport::execGame({"--headless", "--seed", "5", "--device-lang", "en", "--scene", std::to_string(scene),
                               "--ads", ads, "--prefs-dir", prefsDir, "--seconds", std::to_string(seconds), "--script",
                               work.file("script.txt"), "--dump", work.file("last.json")},
                              work.file("err.txt"));
    run.log = apptest::readFile(work.file("err.txt"));
    // Parsing runs without exceptions: a missing or broken dump comes back as discarded, is
    // recorded as a non-fatal failure together with the game's stderr, and is replaced by an empty
    // object.
    auto parse = [&](const std::string& path) {
        auto j = nlohmann::json::parse(apptest::readFile(path), nullptr, false);
        if (j.is_discarded()) {
            ADD_FAILURE() << "no dump at " << path << "\n" << run.log;
            return nlohmann::json::object();
        }
        return j;
    };
    for (int i = 0; i < dumps; ++i) run.dumps.push_back(parse(work.file("d" + std::to_string(i) + ".json")));
    run.last = parse(work.file("last.json"));
    return run;
}

// A key that was never stored reads as 0, so a missing counter and a zero counter look the same.
int ads(const nlohmann::json& dump) { return dump["prefs"].value("ADS", 0); }

// Each comparison adds 0 or 1. The value() lookup with a default keeps ad events without a "what"
// field from throwing.
int showCalls(const nlohmann::json& dump) {
    int n = 0;
    for (auto& e : dump["events"]) n += e["kind"] == "ad" && e.value("what", "") == "show-called";
    return n;
}

TEST(DresserGame, FreshEntryCountsFiveThenRandomChangeRequestsAtTen) {
    // An empty prefs directory makes the counter start from nothing: entry brings it to 5 and the
    // random change adds 5 more, reaching 10.
    apptest::TempDir prefs;
    // The offline service fills its first load after half a second.
    auto run = play(2, {"0.3 dump", "1.0 tap RandomChange", "1.2 dump", "1.3 tap AdClose", "1.5 dump"}, 1.6,
                    prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["scene"]["index"], 2);
    EXPECT_EQ(ads(run.dumps[0]), 5);
    EXPECT_EQ(showCalls(run.dumps[0]), 0);
    EXPECT_EQ(ads(run.dumps[1]), 10);
    EXPECT_EQ(showCalls(run.dumps[1]), 1);
    // Script times keep running while the time scale is 0, which is how the AdClose tap at 1.3
    // still arrives.
    EXPECT_EQ(run.dumps[1]["timeScale"], 0) << "the interstitial was loaded and is on screen";
    EXPECT_EQ(run.dumps[1]["listenerVolume"], 1);
    EXPECT_EQ(run.dumps[2]["timeScale"], 1) << "closed";
    EXPECT_EQ(ads(run.dumps[2]), 10);
}

TEST(DresserGame, CountCarriesOverRunsAndSingleChangesCount) {
    apptest::TempDir prefs;
    // No script is needed: the state at 0.2 seconds comes from the last dump. Both runs share one
    // prefs directory, so the stored 5 is the second run's starting point.
    auto first = play(2, {}, 0.2, prefs.path().string(), "never");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_EQ(ads(first.last), 5);
    // Second visit: 10 on entry (one request), then four single changes reach 14 with none.
    auto second = play(
        2, {"0.3 tap HatsChange", "0.4 tap CostumesChange", "0.5 tap PetsChange", "0.6 tap ColorChange", "0.8 dump"},
        0.9, prefs.path().string(), "never");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(ads(second.dumps[0]), 14);
    // The single request belongs to the entry at 10; the counts 11 to 14 add none.
    EXPECT_EQ(showCalls(second.dumps[0]), 1);
    for (auto& e : second.dumps[0]["events"]) {
        if (e["kind"] == "ad" && e.value("what", "") == "show-called") {
            EXPECT_FALSE(e["loaded"].get<bool>()) << "no fill: the request finds nothing loaded";
        }
    }
}

TEST(DresserGame, BackKeyAndBackButtonGoToTheMenu) {
    for (const char* way : {"0.3 key Back", "0.3 tap InMenu"}) {
        // Each way of leaving gets its own prefs directory, so the second pass does not inherit
        // the first one's counter.
        apptest::TempDir prefs;
        auto run = play(2, {way, "0.6 dump"}, 0.7, prefs.path().string(), "never");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(run.dumps[0]["scene"]["index"], 0) << way;
    }
}

TEST(AnimationViewerGame, PressesStepTheAnimationsAndRequestOnEvenOnes) {
    apptest::TempDir prefs;
    std::vector<std::string> script;
    // Nine presses, a dump after each; "never" fill keeps the game running between them.
    for (int i = 0; i < 9; ++i) {
        // Press i comes at 0.3 + 0.2 * i and its dump 0.1 later; the ninth press is at 1.9 and its
        // dump at 2.0, inside the 2.2 second run.
        script.push_back(std::to_string(0.3 + 0.2 * i) + " tap ChangeAnim");
        script.push_back(std::to_string(0.4 + 0.2 * i) + " dump");
    }
    auto run = play(8, script, 2.2, prefs.path().string(), "never");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 9u);
    // Started without the menu, the language id is absent: the Russian names.
    const char* captions[] = {"Шагает", "Бежит", "Прыгает", "Машет", "Танцует", "Исчезает", "Дышит", "Шагает", "Бежит"};
    // Running totals, not per-press counts. Requests follow the animation's place in the cycle of
    // seven, not the press number: presses 2, 4 and 6 each add one, press 8 is back on the first
    // animation and adds none, and press 9 is on the second and brings the total to 4.
    const int requests[] = {0, 1, 1, 2, 2, 3, 3, 3, 4};
    for (int i = 0; i < 9; ++i) {
        // The marker stays if no label path ends in CaptionText, so a hidden caption fails with a
        // readable value.
        std::string caption = "<absent>";
        for (auto& t : run.dumps[i]["texts"])
            if (t["path"].get<std::string>().ends_with("CaptionText")) caption = t["text"];
        EXPECT_EQ(caption, captions[i]) << "press " << i + 1;
        EXPECT_EQ(showCalls(run.dumps[i]), requests[i]) << "press " << i + 1;
    }
}

}  // namespace
