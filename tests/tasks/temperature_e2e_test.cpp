// The temperature chore played through the hub on the real game binary, headless, by scripted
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

class TemperatureThroughTheHub : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TemperatureThroughTheHub, TheLogStepsToTheReadingAndCompletes) {
    // The chore draws its own numbers, so a first short run only opens the panel and dumps what
    // was drawn. The second run replays the same opening line and relies on getting the same draw,
    // which the reading comparison further down confirms.
    const std::string open = "0.5 tap RecordTemperature\n0.9 dump opened\n";
    ChoreRun first = play(GetParam().id, open, 1.0);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    std::string reading = textOf(first.at("opened"), "readingTemperatureText");
    std::string logged = textOf(first.at("opened"), "currTemperatureText");
    ASSERT_TRUE(reading.ends_with("°")) << reading;
    // atoi stops at the degree sign, so "37°" gives 37.
    int target = std::atoi(reading.c_str());
    int value = std::atoi(logged.c_str());
    ASSERT_GE(std::abs(target - value), 10);

    std::ostringstream s;
    s << open;
    double t = 1.0;
    const char* key = value < target ? "ClickUp" : "ClickDown";
    // The time moves on before each tap is written. With a reading of 50 and a logged 38 this
    // gives 12 ClickUp taps at 1.1 to 2.2, then the dump at 2.4.
    for (int i = 0; i < std::abs(target - value); ++i) s << (t += 0.1) << " tap " << key << "\n";
    s << (t += 0.2) << " dump done\n";
    // One tap each way after completion: the second dump must still show the same value, key sound
    // count and single ad request.
    s << (t += 0.1) << " tap ClickUp\n";
    s << (t += 0.1) << " tap ClickDown\n";
    s << (t += 0.2) << " dump after\n";
    ChoreRun run = play(GetParam().id, s.str(), t + 0.2);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const json& done = run.at("done");
    EXPECT_EQ(textOf(done, "currTemperatureText"), std::to_string(target));
    EXPECT_EQ(textOf(done, "readingTemperatureText"), reading);
    EXPECT_EQ(textOf(done, "NameGame"), GetParam().completed);
    EXPECT_EQ(soundsOf(done, "keyPress"), std::abs(target - value));
    EXPECT_EQ(soundsOf(done, "choreDone"), 1);
    EXPECT_EQ(adRequests(done), 1);
    const json& after = run.at("after");
    EXPECT_EQ(textOf(after, "currTemperatureText"), std::to_string(target));
    EXPECT_EQ(soundsOf(after, "keyPress"), std::abs(target - value));
    EXPECT_EQ(adRequests(after), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, TemperatureThroughTheHub, ::testing::ValuesIn(kHubLanguages), hubCaseName);

}  // namespace
