// The shields played through taps on the real binary: every cell tapped, in each language.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hub_e2e_support.h"
#include "platform/audio/haptics.h"

namespace {

using namespace taskstest;

struct LangCase {
    const char* name;
    // The id selects the language the hub is played in; the other is the title expected after
    // completion.
    std::string id, completed;
};
void PrintTo(const LangCase& c, std::ostream* os) { *os << c.name; }

class ShieldsE2E : public ::testing::TestWithParam<LangCase> {};

TEST_P(ShieldsE2E, TappingEveryCellPrimesTheShields) {
    const LangCase& c = GetParam();
    std::vector<std::string> cells;
    for (int i = 0; i < 7; ++i) cells.push_back("Shileds" + std::to_string(i));
    std::ostringstream s;
    s << "0.3 tap OpenPrimeShileds\n";
    double t = taps(s, 0.6, cells);
    // The time returned by taps anchors the rest: the state is dumped 0.1 s after it, and the
    // second round over the same cells begins 0.1 s after that dump.
    double done = t + 0.1;
    taps(s, done + 0.1, cells);
    shot(s, 0.5, std::string("shields_play_") + c.name);
    shot(s, done + 1.4, std::string("shields_done_") + c.name);  // all white now: nothing happens
    // The dump at 0.5 s falls between opening at 0.3 s and the first tap at 0.6 s; the one at
    // `done` falls between the two rounds of taps.
    HubRun run = playHub(c.id, s.str(), {0.5, done}, done + 1.5);
    // Stops here on a failed run, before its dumps are indexed.
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Without this check, a title that read as completed from the start would pass the next line.
    EXPECT_NE(testsupport::textAt(run.dumps[0], "NameGame"), c.completed);
    EXPECT_EQ(testsupport::textAt(run.dumps[1], "NameGame"), c.completed);
    int primed = sounds(run.dumps[1], "rightInput");
    EXPECT_GE(primed, 2);  // three to six red cells, the last plays only the completion
    EXPECT_LE(primed, 5);
    EXPECT_EQ(sounds(run.dumps[1], "choreDone"), 1);
    EXPECT_EQ(testsupport::countEvents(run.dumps[1], "vibrate", {{"ms", pf::haptics::kChoreMs}}),
              1);  // the buzz with it
    EXPECT_EQ(adRequests(run.dumps[1]), 1);
    // Counts every sound and not just the cells' clips, so a second round that played anything at
    // all, an error sound included, would fail.
    EXPECT_EQ(testsupport::countEvents(run.last, "sound"), testsupport::countEvents(run.dumps[1], "sound"));
    EXPECT_EQ(adRequests(run.last), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShieldsE2E,
                         ::testing::Values(LangCase{"Russian", "РУССКИЙ", "задание выполнено!"},
                                           LangCase{"English", "ENGLISH", "task completed!"},
                                           LangCase{"Spanish", "ESPAÑOL", "¡tarea terminada!"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
