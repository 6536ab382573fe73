// The reactor played through taps on the real binary: each stage's sequence read from the
// lit display keys in the dump, then repeated on the keypad; stage by stage.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hub_e2e_support.h"

namespace {

using namespace taskstest;

constexpr double kOpen = 0.3;
constexpr double kFirstShow = kOpen + 1.4;
constexpr double kKeyLit = 0.5;
constexpr double kAfterShow = 0.4;  // wait after a sequence before repeating it
constexpr double kTapStep = 0.15;
constexpr double kPause = 1.0;

// The display key lit in a dump, or -1.
int litKey(const nlohmann::json& dump) {
    int found = -1;
    for (int i = 0; i < 9; ++i)
        if (active(dump, "LeftPanelButtons" + std::to_string(i))) found = found < 0 ? i : -2;
    return found;
}

// Script for repeating `keys` stage by stage; returns when stage `keys.size() + 1` starts
// showing (or the completion delay starts, after stage 5).
double repeatStages(std::ostringstream& s, const std::vector<int>& keys, int stages) {
    double show = kFirstShow;
    for (int n = 1; n <= stages; ++n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("Key" + std::to_string(keys[static_cast<size_t>(i)] + 1));
        double last = taps(s, show + kKeyLit * n + kAfterShow, names, kTapStep) - kTapStep;
        show = last + kPause;
    }
    return show;
}

// Learns the five keys one run at a time: each run repeats what is known and reads the one
// new key as the next stage shows it.
std::vector<int> learnPassword() {
    std::vector<int> keys;
    for (int n = 1; n <= 5; ++n) {
        std::ostringstream s;
        s << kOpen << " tap StartReactor\n";
        double show = repeatStages(s, keys, n - 1);
        double newKeyLit = show + kKeyLit * (n - 1) + kKeyLit / 2;
        HubRun run = playHub("ENGLISH", s.str(), {newKeyLit}, newKeyLit + 0.1);
        EXPECT_EQ(run.exitCode, 0) << run.log;
        int k = litKey(run.dumps[0]);
        if (k < 0) {
            ADD_FAILURE() << "no single lit key at stage " << n;
            return keys;
        }
        keys.push_back(k);
    }
    return keys;
}

const std::vector<int>& password() {
    static const std::vector<int> p = learnPassword();
    return p;
}

struct LangCase {
    const char* name;
    std::string id, completed;
};
void PrintTo(const LangCase& c, std::ostream* os) { *os << c.name; }

class ReactorE2E : public ::testing::TestWithParam<LangCase> {};

TEST_P(ReactorE2E, RepeatingFiveStagesStartsTheReactor) {
    const LangCase& c = GetParam();
    const auto& keys = password();
    ASSERT_EQ(keys.size(), 5u);
    std::ostringstream s;
    s << kOpen << " tap StartReactor\n";
    double completion = repeatStages(s, keys, 5);
    taps(s, completion + 0.3, {"Key1", "Key5", "Key9"});
    shot(s, completion - 1.0 - kKeyLit * 5 + 0.25, std::string("reactor_play_") + c.name);
    shot(s, completion + 0.9, std::string("reactor_done_") + c.name);
    HubRun run = playHub(c.id, s.str(), {completion - 0.1, completion + 0.2}, completion + 1);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(testsupport::textAt(run.dumps[0], "NameGame"), c.completed) << "not before the delayed call";
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(active(run.dumps[0], "RightPanelLamps" + std::to_string(i)));
    EXPECT_EQ(testsupport::textAt(run.dumps[1], "NameGame"), c.completed);
    EXPECT_EQ(sounds(run.dumps[1], "keyPress"), 15);
    EXPECT_EQ(sounds(run.dumps[1], "wrongInput"), 0);
    EXPECT_EQ(sounds(run.dumps[1], "choreDone"), 1);
    EXPECT_EQ(adRequests(run.last), 1);
    EXPECT_EQ(sounds(run.last, "keyPress"), 15) << "keys after completion are ignored";
}

INSTANTIATE_TEST_SUITE_P(Languages, ReactorE2E,
                         ::testing::Values(LangCase{"Russian", "РУССКИЙ", "задание выполнено!"},
                                           LangCase{"English", "ENGLISH", "task completed!"},
                                           LangCase{"Spanish", "ESPAÑOL", "¡tarea terminada!"}),
                         [](const auto& i) { return std::string(i.param.name); });

// A wrong key in stage 2 darkens every lamp and shows stage 1 of the same password again.
TEST(ReactorE2EWrongKey, AWrongKeyStartsOverFromStageOne) {
    const auto& keys = password();
    ASSERT_EQ(keys.size(), 5u);
    std::ostringstream s;
    s << kOpen << " tap StartReactor\n";
    double show2 = repeatStages(s, keys, 1);
    double wrongAt = show2 + kKeyLit * 2 + kAfterShow;
    s << wrongAt << " tap Key" << keys[2] + 1 << "\n";  // stage 2 wants keys[0] first
    double again = wrongAt + kPause + kKeyLit / 2;
    HubRun run = playHub("ENGLISH", s.str(), {show2 + kKeyLit / 2, wrongAt + 0.1, again}, again + 0.1);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(litKey(run.dumps[0]), keys[0]);
    EXPECT_EQ(sounds(run.dumps[1], "wrongInput"), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(active(run.dumps[1], "LeftPanelLamps" + std::to_string(i)));
        EXPECT_FALSE(active(run.dumps[1], "RightPanelLamps" + std::to_string(i)));
    }
    EXPECT_EQ(litKey(run.dumps[2]), keys[0]);
    EXPECT_TRUE(active(run.dumps[2], "LeftPanelLamps0"));
    EXPECT_FALSE(active(run.dumps[2], "LeftPanelLamps1"));
}

}  // namespace
