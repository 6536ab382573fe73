// The quiz played by taps on the real game binary, headless, reading the dump it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/localization.h"
#include "platform/prefs/prefs.h"
#include "quiz_test_support.h"
#include "tests/support/game_run.h"

namespace {

// Returns the whole file as text. A file that cannot be opened gives an empty string, which the
// JSON parsing in playQuiz turns into a discarded value.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What one finished run of the game left behind, loaded into memory so the checks do not depend on
// the temporary folder.
struct GameRun {
    int exitCode = -1;
    nlohmann::json mid;   // after the first answer
    nlohmann::json last;  // the last frame
    std::string log;

    // Finds a widget's text by the last part of its path. The slash keeps "CountText" from
    // matching a longer name such as "OtherCountText". The first match wins, and "<absent>" makes
    // a missing widget show up in the failure message. The dump must have a "texts" entry.
    static std::string text(const nlohmann::json& dump, const std::string& name) {
        for (auto& t : dump["texts"]) {
            std::string path = t["path"];
            if (path == name || path.ends_with("/" + name)) return t["text"];
        }
        return "<absent>";
    }
    int events(const std::string& kind, const std::string& field, const std::string& value) const {
        int n = 0;
        // The field is looked up only after contains() says it is there, because events of
        // different kinds may carry different fields.
        for (auto& e : last["events"]) n += e["kind"] == kind && e.contains(field) && e[field] == value;
        return n;
    }
};

// Starts the quiz with `languageId` stored, taps the answer buttons in order, then taps
// each answer once more after the end.
GameRun playQuiz(const std::string& languageId, const std::vector<int>& presses) {
    quiztest::TempDir work;
    // The game runs separately and reads its language from this folder, so the preference has to
    // be saved to disk before the launch.
    pf::Prefs::open(work.file("prefs"));
    pf::Prefs::setString(app::keys::kLocalization, languageId);
    EXPECT_TRUE(pf::Prefs::save());

    std::ostringstream script;
    // Script times are in seconds. Fifteen presses run from 1.0 to 6.6 in steps of 0.4, the extra
    // taps from 7.0 to 8.2, and t ends at 8.6, so the game is given 9.6 seconds and outlives the
    // last tap.
    double t = 1.0;
    for (size_t i = 0; i < presses.size(); ++i) {
        script << t << " tap Result" << presses[i] << "Button\n";
        // The dump at 1.2 falls between the first tap at 1.0 and the second at 1.4, so it catches
        // question 2 on screen.
        if (i == 0) script << t + 0.2 << " dump " << work.file("mid.json") << "\n";
        t += 0.4;
    }
    for (int b = 1; b <= 4; ++b, t += 0.4) script << t << " tap Result" << b << "Button\n";
    std::ofstream(work.file("script.txt")) << script.str();

    GameRun run;
    run.exitCode = testsupport::execGame(
        {"--headless", "--seed", "1", "--scene", "1", "--ads", "never", "--prefs-dir", work.file("prefs"), "--seconds",
         std::to_string(t + 1.0), "--script", work.file("script.txt"), "--dump", work.file("last.json")},
        work.file("err.txt"));
    run.log = readFile(work.file("err.txt"));
    // With exceptions turned off, missing or broken JSON becomes a discarded value that the test
    // can report together with the log.
    run.mid = nlohmann::json::parse(readFile(work.file("mid.json")), nullptr, false);
    run.last = nlohmann::json::parse(readFile(work.file("last.json")), nullptr, false);
    return run;
}

struct E2ECase {
    // Used as the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string lang;
    // How many questions are answered right, counted from the first: 3 means questions 1 to 3
    // right and 4 to 15 wrong.
    int score;
    std::string result;
    std::string secondQuestionStart;  // the first answer shows question 2 of the language
    std::vector<std::string> closing;
};

class QuizEndToEnd : public ::testing::TestWithParam<E2ECase> {};

TEST_P(QuizEndToEnd, TapsPlayTheQuizToItsResult) {
    const auto& c = GetParam();
    GameRun run = playQuiz(c.lang, quiztest::pressesFor(c.score));
    // The exit code and both dumps are asserted before anything is read from them, and the log is
    // printed to explain a failed run.
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_FALSE(run.mid.is_discarded()) << run.log;
    ASSERT_FALSE(run.last.is_discarded()) << run.log;

    // Holds for the zero-score case too: a wrong answer also moves on to the next question.
    EXPECT_EQ(GameRun::text(run.mid, "CountText"), "2/15");
    EXPECT_TRUE(GameRun::text(run.mid, "QuestionTextEdit").starts_with(c.secondQuestionStart))
        << GameRun::text(run.mid, "QuestionTextEdit");

    EXPECT_EQ(run.last["scene"]["index"], 1);
    // The dump was written after the four extra taps, so this also proves that they leave the
    // result and the counter as they were.
    EXPECT_EQ(GameRun::text(run.last, "QuestionTextEdit"), c.result);
    EXPECT_EQ(GameRun::text(run.last, "CountText"), "15/15");
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(GameRun::text(run.last, "Result" + std::to_string(b + 1) + "Text"), c.closing[b]);
    // Exactly one request to show an ad for the whole run, with the taps after the end adding
    // none.
    EXPECT_EQ(run.events("ad", "what", "show-called"), 1);
    // The start, fifteen answers and four presses after the end all click.
    EXPECT_EQ(run.events("sound", "clip", "click"), 1 + 15 + 4);
}

// Each language is paired with a different score, so full, low and zero results are covered in
// three launches rather than nine.
INSTANTIATE_TEST_SUITE_P(
    Languages, QuizEndToEnd,
    ::testing::Values(E2ECase{"en_all_correct",
                              app::kEnglish,
                              15,
                              "TEST IS OVER!\nYOU EARNED 15 OF 15\nRANK: PROFESSIONAL GAMER",
                              "What is the imposter",
                              {"THANKS", "FOR", "PARTICIPATING", "<3"}},
                      E2ECase{"ru_three",
                              app::kRussian,
                              3,
                              "ТЕСТ ОКОНЧЕН!\nВЫ ЗАРАБОТАЛИ 3 ИЗ 15\nОЦЕНКА:  НУБИК",
                              "Какая цель",
                              {"СПАСИБО", "ЗА", "ПРОХОЖДЕНИЕ", "ТЕСТА"}},
                      E2ECase{"es_none",
                              app::kSpanish,
                              0,
                              "¡LA PRUEBA TERMINÓ!\nUSTED GANÓ 0 DE 15\nRANGO: SUEÑO DE UN EQUIPO ENEMIGO",
                              "¿Cuál es el objetivo",
                              {"GRACIAS", "POR", "SU", "PARTICIPACIÓN"}}),
    [](const ::testing::TestParamInfo<E2ECase>& info) { return std::string(info.param.name); });

}  // namespace
