// The drinks chore played through taps on the real binary: the code read from the log line,
// a wrong code first, then the right one key by key.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "hub_e2e_support.h"

namespace {

using namespace taskstest;

// Plays the chore twice per language: a short run that only opens it, to learn the code from the
// log, and a full run that types a wrong code and then the right one. This works because both runs
// use playHub's same default seed, so the code read in the first is expected in the second. Dumps
// taken after the error, after the first new key and after completion are compared with each other
// and with the final state.
struct DrinksCase {
    const char* name;
    std::string id, error, success, completed;
};
void PrintTo(const DrinksCase& c, std::ostream* os) { *os << c.name; }

class DrinksE2E : public ::testing::TestWithParam<DrinksCase> {};

// The expected code: the last word of the chore's log line.
std::string loggedCode(const nlohmann::json& dump) {
    for (auto& e : dump["events"])
        if (e.value("kind", "") == "log") {
            std::string m = e.value("message", "");
            // Searching backwards from position 0 makes this a prefix test. The code is what
            // follows the last space; with no such line the empty result fails the caller's length
            // check.
            if (m.rfind("BuyDrinks:", 0) == 0) return m.substr(m.find_last_of(' ') + 1);
        }
    return "";
}

TEST_P(DrinksE2E, WrongCodeThenTheRightOneTypedKeyByKey) {
    const DrinksCase& c = GetParam();
    HubRun look = playHub(c.id, "0.3 tap BuyDrinks\n", {}, 0.8);
    ASSERT_EQ(look.exitCode, 0) << look.log;
    std::string code = loggedCode(look.last);
    ASSERT_EQ(code.size(), 2u) << look.log;

    std::ostringstream s;
    s << "0.3 tap BuyDrinks\n";
    // Taps are 0.15 s apart and the returned time is one step past the last: keys at 0.6 and 0.75
    // give afterError = 0.9. The next key goes in at 1.0, the last two at 1.15 and 1.3, so done is
    // 1.65.
    double t = taps(s, 0.6, {"KeyA", "KeyEnter"});  // "A" alone is never a code
    double afterError = t;
    t = taps(s, t + 0.1, {std::string("Key") + code[0]});
    double afterReplace = t;
    t = taps(s, t, {std::string("Key") + code[1], "KeyEnter"});
    double done = t + 0.2;
    taps(s, done + 0.1, {"KeyB", "KeyEnter", "KeyClear"});
    shot(s, afterError, std::string("drinks_error_") + c.name);
    shot(s, done + 1.4, std::string("drinks_done_") + c.name);
    HubRun run = playHub(c.id, s.str(), {afterError, afterReplace, done}, done + 1.5);
    ASSERT_EQ(run.exitCode, 0) << run.log;

    EXPECT_EQ(testsupport::textAt(run.dumps[0], "currCodeText"), c.error);
    // A single character shows that the first key after an error replaces the error word instead
    // of being appended to it.
    EXPECT_EQ(testsupport::textAt(run.dumps[1], "currCodeText"), std::string(1, code[0]));
    EXPECT_EQ(testsupport::textAt(run.dumps[2], "currCodeText"), c.success);
    EXPECT_EQ(testsupport::textAt(run.dumps[2], "NameGame"), c.completed);
    EXPECT_EQ(adRequests(run.dumps[2]), 1);
    EXPECT_EQ(sounds(run.dumps[2], "wrongInput"), 1);
    EXPECT_EQ(sounds(run.dumps[2], "choreDone"), 1);
    // Keys after completion change nothing.
    EXPECT_EQ(testsupport::textAt(run.last, "currCodeText"), c.success);
    EXPECT_EQ(testsupport::textAt(run.last, "NameGame"), c.completed);
    EXPECT_EQ(adRequests(run.last), 1);
    // Compared with the count at completion, so the three late keys must not even make their key
    // sound.
    EXPECT_EQ(sounds(run.last, "keyPress"), sounds(run.dumps[2], "keyPress"));
    // The drink fell below where it stood.
    double x0, y0, x1, y1;
    ASSERT_TRUE(centre(run.dumps[2], "Slot" + code, x0, y0));
    ASSERT_TRUE(centre(run.last, "Slot" + code, x1, y1));
    // Screen y grows downwards, so a larger value is lower. The two dumps are 1.5 s apart, which
    // gives the drink time to fall.
    EXPECT_GT(y1, y0 + 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, DrinksE2E,
                         ::testing::Values(DrinksCase{"Russian", "РУССКИЙ", "ОШИБКА", "УСПЕХ", "задание выполнено!"},
                                           DrinksCase{"English", "ENGLISH", "ERROR", "SUCCESS", "task completed!"},
                                           DrinksCase{"Spanish", "ESPAÑOL", "ERROR", "ÉXITO", "¡tarea terminada!"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
