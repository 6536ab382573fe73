// The device buzzes with the sounds of a crash, a win and a completed chore, and stays still
// while the sound is off: the tunnel played from the menu until the ball meets the wall.
#include <gtest/gtest.h>

#include "game_run.h"
#include "platform/audio/haptics.h"

namespace {

using apptest::GameRun;

struct BuzzCase {
    std::string name;
    bool soundOff;  // switched off in the settings before playing
    int buzzes;
};

class CrashBuzz : public ::testing::TestWithParam<BuzzCase> {};

TEST_P(CrashBuzz, FollowsTheSoundToggle) {
    const auto& c = GetParam();
    apptest::TempDir prefs;
    std::vector<std::string> script;
    if (c.soundOff) script = {"0.3 tap SettingsPanelOpen", "0.6 tap SoundCheck", "0.9 tap SettingsPanelClose"};
    for (const char* line : {"1.2 tap ModesPanelOpen", "1.6 tap ZigZagMode", "2.6 tap Play", "8.0 dump"})
        script.push_back(line);
    auto run = apptest::runGame("en", script, 8.1, prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto& d = run.dumps.at(0);
    ASSERT_EQ(GameRun::sceneIndex(d), 12) << run.log;
    ASSERT_GE(GameRun::sounds(d, "tunnelCrash"), 1) << "the ball never crashed";
    EXPECT_EQ(GameRun::events(d, "vibrate"), c.buzzes);
    for (auto& e : d["events"]) {
        if (e["kind"] == "vibrate") {
            EXPECT_EQ(e["ms"], pf::haptics::kCrashMs);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sound, CrashBuzz, ::testing::Values(BuzzCase{"On", false, 1}, BuzzCase{"Off", true, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
