// The manifold chore played through the hub on the real game binary, headless, by scripted
// taps and drags alone, reading what the dump shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "chore_hub_run.h"

namespace {

using namespace chorehub;

// The manifold keys in number order, read from the pictures the dump names.
std::vector<std::string> keysInNumberOrder(const json& dump) {
    // Slot n - 1 holds the key showing number n: if Buttons2 has the sprite manifold_7, then
    // keys[6] is "Buttons2". A missing key, a missing sprite or a number outside 1 to 10 gives an
    // empty list, which callers catch by requiring ten entries.
    std::vector<std::string> keys(10);
    for (int i = 0; i < 10; ++i) {
        const json* o = objectOf(dump, "Buttons" + std::to_string(i));
        if (!o || !o->contains("sprite")) return {};
        int n = std::atoi(std::string((*o)["sprite"]).substr(std::string("manifold_").size()).c_str());
        // atoi returns 0 when no digits follow the prefix, so this range check also rejects
        // unreadable names and keeps the index below within bounds.
        if (n < 1 || n > 10) return {};
        keys[n - 1] = "Buttons" + std::to_string(i);
    }
    return keys;
}

// Shared by the learning run and the playing run, because the deal repeats only if the taps up to
// the opening are identical.
const std::string kOpenManifolds = "0.5 tap UnlockManifolds\n0.9 dump opened\n";

class ManifoldsThroughTheHub : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ManifoldsThroughTheHub, ManifoldKeysPressedInNumberOrderComplete) {
    // This run only opens the chore to learn the deal; the second run plays it with the order
    // found here.
    ChoreRun first = play(GetParam().id, kOpenManifolds, 1.0);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    std::vector<std::string> order = keysInNumberOrder(first.at("opened"));
    ASSERT_EQ(order.size(), 10u) << "every key shows a number";

    // The same seed and the same taps up to the opening deal the same numbers.
    std::ostringstream s;
    s << kOpenManifolds;
    double t = 1.0;
    // t grows before it is written, so the ten taps land at 1.12, 1.24 and so on up to 2.20, and
    // the dump follows at 2.40.
    for (auto& key : order) s << (t += 0.12) << " tap " << key << "\n";
    s << (t += 0.2) << " dump done\n";
    for (auto& key : order) s << (t += 0.12) << " tap " << key << "\n";  // ignored now
    s << (t += 0.2) << " dump after\n";
    ChoreRun run = play(GetParam().id, s.str(), t + 0.2);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Guards the assumption behind the two runs: had the second dealt other numbers, the taps
    // would be in the wrong order.
    EXPECT_EQ(keysInNumberOrder(run.at("opened")), order);
    const json& done = run.at("done");
    EXPECT_EQ(textOf(done, "NameGame"), GetParam().completed);
    // Ten presses give nine of these, because the tenth plays choreDone instead.
    EXPECT_EQ(soundsOf(done, "rightInput"), 9);
    EXPECT_EQ(soundsOf(done, "choreDone"), 1);
    EXPECT_EQ(adRequests(done), 1);
    const json& after = run.at("after");
    // The second round of ten taps must add neither right nor wrong sounds, nor another ad
    // request.
    EXPECT_EQ(soundsOf(after, "rightInput"), 9);
    EXPECT_EQ(soundsOf(after, "wrongInput"), 0);
    EXPECT_EQ(adRequests(after), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, ManifoldsThroughTheHub, ::testing::ValuesIn(kHubLanguages), hubCaseName);

// Failure paths, in English.

TEST(ManifoldFailuresThroughTheHub, AWrongManifoldPressWhitensTheKeysAndTheCountStartsOver) {
    ChoreRun first = play(app::kEnglish, kOpenManifolds, 1.0);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    std::vector<std::string> order = keysInNumberOrder(first.at("opened"));
    ASSERT_EQ(order.size(), 10u);
    std::ostringstream s;
    s << kOpenManifolds;
    double t = 1.0;
    for (int n = 0; n < 3; ++n) s << (t += 0.12) << " tap " << order[n] << "\n";
    s << (t += 0.12) << " tap " << order[6] << "\n";  // 7 after 1, 2, 3
    s << (t += 0.12) << " tap " << order[3] << "\n";  // 4: wrong now, the count restarted
    s << (t += 0.2) << " dump wrong\n";
    // The count is back at the start after the two wrong presses, so the whole order from 1 to 10
    // is needed to finish.
    for (auto& key : order) s << (t += 0.12) << " tap " << key << "\n";
    s << (t += 0.2) << " dump done\n";
    ChoreRun run = play(app::kEnglish, s.str(), t + 0.2);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(soundsOf(run.at("wrong"), "rightInput"), 3);
    // One for the 7 pressed when 4 was due, and one for the 4 pressed when 1 was due again.
    EXPECT_EQ(soundsOf(run.at("wrong"), "wrongInput"), 2);
    EXPECT_EQ(textOf(run.at("wrong"), "NameGame"), "Unlock manifolds");
    EXPECT_EQ(adRequests(run.at("wrong")), 0);
    EXPECT_EQ(textOf(run.at("done"), "NameGame"), "task completed!");
    EXPECT_EQ(adRequests(run.at("done")), 1);
}

// With the temperature chore's, in the same run.
TEST(ManifoldFailuresThroughTheHub, ClosingHalfWayAndOpeningAgainDealsANewPuzzle) {
    // Each chore is opened, dumped, closed and opened again in a single run, because separate runs
    // with the same taps would repeat the same deal.
    ChoreRun run = play(app::kEnglish,
                        "0.5 tap UnlockManifolds\n0.9 dump keys1\n1.0 tap CloseGame\n"
                        "1.5 tap UnlockManifolds\n1.9 dump keys2\n2.0 tap CloseGame\n"
                        "2.5 tap RecordTemperature\n2.9 dump temp1\n3.0 tap ClickUp\n3.1 tap CloseGame\n"
                        "3.6 tap RecordTemperature\n3.9 dump temp2\n",
                        4.0);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto keys1 = keysInNumberOrder(run.at("keys1")), keys2 = keysInNumberOrder(run.at("keys2"));
    ASSERT_EQ(keys1.size(), 10u);
    EXPECT_NE(keys1, keys2);
    EXPECT_EQ(run.at("keys2")["scene"]["index"], 3);
    // The two texts are joined so that a change in either one is enough; one of them may repeat by
    // chance.
    EXPECT_NE(textOf(run.at("temp1"), "readingTemperatureText") + textOf(run.at("temp1"), "currTemperatureText"),
              textOf(run.at("temp2"), "readingTemperatureText") + textOf(run.at("temp2"), "currTemperatureText"));
    EXPECT_EQ(textOf(run.at("temp2"), "NameGame"), "Record temperature");
}

}  // namespace
