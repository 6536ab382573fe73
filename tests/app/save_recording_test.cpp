// The settings panel offers "save recording" only while the game records its input, and
// the entry writes the recording out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SaveRecording, TheSettingsEntryIsThereOnlyWhileRecordingAndSavesTheFile) {
    testsupport::TempDir d;
    // The dump comes after the save tap, so the log line about the saved file is already in it.
    const std::string script = "0.5 tap SettingsPanelOpen\n1.0 tap SaveRecording\n1.3 dump " + d.file("d.json") + "\n";
    testsupport::GameRunOptions recorded;
    recorded.script = script;
    // The script writes its own dump to a named file, so the run's built-in one is switched off
    // and the file is read below.
    recorded.dump = false;
    recorded.args = {"--device-lang", "en", "--seconds", "1.4", "--record", d.file("game.rec")};
    auto run = testsupport::runGame(recorded);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::ifstream f(d.file("d.json"));
    // With exceptions off, a missing or broken file gives a discarded value instead of a throw.
    nlohmann::json dump = nlohmann::json::parse(f, nullptr, false);
    EXPECT_EQ(testsupport::textAt(dump, "SaveRecordingText"), "Save recording");
    EXPECT_EQ(testsupport::countEvents(dump, "log", {{"message", "recording saved: " + d.file("game.rec")}}), 1);
    std::ifstream rec(d.file("game.rec"));
    std::stringstream text;
    text << rec.rdbuf();
    // A recorded press proves the file holds input and was not merely created.
    EXPECT_NE(text.str().find(" down "), std::string::npos);

    testsupport::GameRunOptions plain;
    plain.script = "0.5 tap SettingsPanelOpen\n";
    plain.args = {"--device-lang", "en", "--seconds", "1.0"};
    auto without = testsupport::runGame(plain);
    ASSERT_EQ(without.exitCode, 0) << without.stderrText;
    // Shows the panel did open; otherwise the missing entry below would prove nothing.
    EXPECT_TRUE(testsupport::hasText(without.dump, "Language"));
    EXPECT_EQ(testsupport::object(without.dump, "SaveRecording"), nullptr);
}

}  // namespace
