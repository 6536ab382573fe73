// The card, manifold and temperature chores played through the hub on the real game
// binary, headless, by scripted taps and drags alone, reading what the dump shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/localization.h"
#include "platform/prefs/prefs.h"
#include "tasks/chore_frame.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

// Each test builds a timed script and passes it to play, which runs the game and brings back its
// exit code, its log and its JSON dumps by name; the helpers below then look up texts, objects and
// events in those dumps. A puzzle dealt at run time takes two runs: the first opens the chore and
// dumps what was dealt, the second repeats that opening with the same seed and adds taps worked
// out from the first dump. The exit code is asserted before a dump is read, so a failed run shows
// its log.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ChoreRun {
    int exitCode = -1;
    std::string log;
    std::map<std::string, json> dumps;  // by the name given in the script

    // An unknown name gives one shared null value, static so that the returned reference stays
    // valid. A reference to a real dump lives only as long as this ChoreRun.
    const json& at(const std::string& name) const {
        static const json none;
        auto it = dumps.find(name);
        return it == dumps.end() ? none : it->second;
    }
};

// Starts in the hub (scene 3) with `languageId` stored and plays `script`, in which
// "dump NAME" lines are given bare names; runs for `seconds`.
ChoreRun play(const std::string& languageId, const std::string& script, double seconds) {
    // Everything the caller needs is read out of this directory into run before the function
    // returns.
    testsupport::TempDir work;
    pf::Prefs::open(work.file("prefs"));
    pf::Prefs::setString(app::keys::kLocalization, languageId);
    // The language must be on disk before the game starts, since the game reads it from the same
    // directory through --prefs-dir.
    EXPECT_TRUE(pf::Prefs::save());

    std::vector<std::string> names;
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        std::string t, cmd, arg;
        ls >> t >> cmd >> arg;
        // Only the second word decides, so other lines pass through unchanged. "0.9 dump opened"
        // keeps its time, and its bare name becomes the path of opened.json in the work directory.
        if (cmd == "dump") {
            names.push_back(arg);
            out << t << " dump " << work.file(arg + ".json") << "\n";
        } else {
            out << line << "\n";
        }
    }
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game opens it.
    std::ofstream(work.file("script.txt")) << out.str();

    ChoreRun run;
    // The seed is fixed because the two-run tests rely on an identical opening being dealt
    // identical numbers.
    run.exitCode = testsupport::execGame({"--headless", "--seed", "3", "--scene", "3", "--ads", "never", "--prefs-dir",
                                          work.file("prefs"), "--seconds", std::to_string(seconds), "--script",
                                          work.file("script.txt")},
                                         work.file("err.txt"));
    run.log = readFile(work.file("err.txt"));
    // With exceptions turned off, a dump that is missing or malformed becomes a discarded value,
    // and the caller still gets the exit code and log to report.
    for (auto& n : names) run.dumps[n] = json::parse(readFile(work.file(n + ".json")), nullptr, false);
    return run;
}

std::string textOf(const json& dump, const std::string& name) {
    for (auto& t : dump["texts"]) {
        std::string path = t["path"];
        // The slash makes the name match a whole last path component: "textInfo" matches
        // "A/textInfo" but not "A/mytextInfo". The first match wins.
        if (path == name || path.ends_with("/" + name)) return t["text"];
    }
    // A visible marker rather than an empty string, so a missing label can't pass for a blank one.
    return "<absent>";
}
// Hidden objects are skipped, so null means absent or inactive. The pointer points into the dump
// and must not outlive it.
const json* objectOf(const json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
        if (o["name"] == name && o["active"] == true) return &o;
    return nullptr;
}
int adRequests(const json& dump) {
    int n = 0;
    // The comparison adds 0 or 1. value() supplies a default for events that have no "what" key,
    // which plain indexing of a const object must not be asked for.
    for (auto& e : dump["events"]) n += e["kind"] == "ad" && e.value("what", "") == "show-called";
    return n;
}
int soundsOf(const json& dump, const std::string& clip) {
    int n = 0;
    for (auto& e : dump["events"]) n += e["kind"] == "sound" && e.value("clip", "") == clip;
    return n;
}

// The manifold keys in number order, read from the pictures the dump names.
std::vector<std::string> keysInNumberOrder(const json& dump) {
    // Slot n - 1 holds the key showing n: if Buttons2 shows manifold_7, keys[6] is "Buttons2". An
    // empty result means that some key was absent, hidden, without a picture or outside 1 to 10;
    // atoi gives 0 for text that is no number, which the range check rejects.
    std::vector<std::string> keys(10);
    for (int i = 0; i < 10; ++i) {
        const json* o = objectOf(dump, "Buttons" + std::to_string(i));
        if (!o || !o->contains("sprite")) return {};
        int n = std::atoi(std::string((*o)["sprite"]).substr(std::string("manifold_").size()).c_str());
        if (n < 1 || n > 10) return {};
        keys[n - 1] = "Buttons" + std::to_string(i);
    }
    return keys;
}

// name becomes the suffix of the test's name, so it has to be unique and made of letters, digits
// or underscores.
struct LanguageCase {
    const char* name;
    std::string id;
    std::string completed;
    std::string success;  // the card chore's result word
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LanguageCase; failures then show the language's name.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class ChoresThroughTheHub : public ::testing::TestWithParam<LanguageCase> {};

// Shared by both runs so that their openings can't drift apart.
const std::string kOpenManifolds = "0.5 tap UnlockManifolds\n0.9 dump opened\n";

TEST_P(ChoresThroughTheHub, ManifoldKeysPressedInNumberOrderComplete) {
    ChoreRun first = play(GetParam().id, kOpenManifolds, 1.0);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    std::vector<std::string> order = keysInNumberOrder(first.at("opened"));
    ASSERT_EQ(order.size(), 10u) << "every key shows a number";

    // The same seed and the same taps up to the opening deal the same numbers.
    std::ostringstream s;
    s << kOpenManifolds;
    double t = 1.0;
    // t moves on inside the expression: the ten taps fall at 1.12 to 2.20, the dump at 2.40.
    for (auto& key : order) s << (t += 0.12) << " tap " << key << "\n";
    s << (t += 0.2) << " dump done\n";
    for (auto& key : order) s << (t += 0.12) << " tap " << key << "\n";  // ignored now
    s << (t += 0.2) << " dump after\n";
    ChoreRun run = play(GetParam().id, s.str(), t + 0.2);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Confirms the second run was dealt the same numbers; otherwise the taps above would have
    // followed the wrong order.
    EXPECT_EQ(keysInNumberOrder(run.at("opened")), order);
    const json& done = run.at("done");
    EXPECT_EQ(textOf(done, "NameGame"), GetParam().completed);
    // Nine, not ten: the last press is heard as choreDone instead.
    EXPECT_EQ(soundsOf(done, "rightInput"), 9);
    EXPECT_EQ(soundsOf(done, "choreDone"), 1);
    EXPECT_EQ(adRequests(done), 1);
    const json& after = run.at("after");
    // Counts carry on from the earlier dump, so the same totals mean the second round of taps made
    // neither sound.
    EXPECT_EQ(soundsOf(after, "rightInput"), 9);
    EXPECT_EQ(soundsOf(after, "wrongInput"), 0);
    EXPECT_EQ(adRequests(after), 1);
}

TEST_P(ChoresThroughTheHub, TheLogStepsToTheReadingAndCompletes) {
    const std::string open = "0.5 tap RecordTemperature\n0.9 dump opened\n";
    ChoreRun first = play(GetParam().id, open, 1.0);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    std::string reading = textOf(first.at("opened"), "readingTemperatureText");
    std::string logged = textOf(first.at("opened"), "currTemperatureText");
    ASSERT_TRUE(reading.ends_with("°")) << reading;
    // atoi stops at the degree sign, so "35°" gives 35.
    int target = std::atoi(reading.c_str());
    int value = std::atoi(logged.c_str());
    // Makes sure there is a real distance to step through, so the loop below can't be empty.
    ASSERT_GE(std::abs(target - value), 10);

    std::ostringstream s;
    s << open;
    double t = 1.0;
    const char* key = value < target ? "ClickUp" : "ClickDown";
    // One tap for each degree: from 20 to 35 that is 15 taps on ClickUp, at 1.1 to 2.5, with the
    // dump at 2.7.
    for (int i = 0; i < std::abs(target - value); ++i) s << (t += 0.1) << " tap " << key << "\n";
    s << (t += 0.2) << " dump done\n";
    // One tap each way after completion; the logged value and the keyPress count must both stay
    // put.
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

// Reference layout: the card waits in its wallet at (340, 865); the slot runs along y 530
// and its first checkpoint starts at x 195.
const std::string kInsertCard =
    "0.5 tap SwipeCard\n"
    "1.0 drag Card 150 865 0.3\n"  // across, below the reader
    "1.5 drag Card 150 530 0.3\n"; // up into the slot's left end

TEST_P(ChoresThroughTheHub, TheCardDraggedThroughTheReaderCompletes) {
    ChoreRun run = play(GetParam().id,
                   kInsertCard +
                       "1.95 dump inserted\n"
                       "2.0 drag Card SwipePoints4 0.3\n"
                       "2.6 dump done\n"
                       "2.7 drag Card 150 530 0.3\n"  // the card no longer moves
                       "3.2 dump after\n",
                   3.3);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const json& inserted = run.at("inserted");
    ASSERT_NE(objectOf(inserted, "Card"), nullptr);
    // Once in the slot, the card is found under DragParent in the object tree.
    EXPECT_EQ(std::string((*objectOf(inserted, "Card"))["path"]).find("DragParent") != std::string::npos, true);
    const json& done = run.at("done");
    EXPECT_EQ(textOf(done, "textInfo"), GetParam().success);
    EXPECT_EQ(textOf(done, "NameGame"), GetParam().completed);
    EXPECT_EQ(soundsOf(done, "choreDone"), 1);
    EXPECT_EQ(adRequests(done), 1);
    const json& after = run.at("after");
    // The drag at 2.7 must have had no effect, so the card's rectangle is the same in both dumps.
    EXPECT_EQ((*objectOf(after, "Card"))["rect"], (*objectOf(done, "Card"))["rect"]);
    EXPECT_EQ(adRequests(after), 1);
}

// Runs each TEST_P above once per language, with the case's name as suffix.
INSTANTIATE_TEST_SUITE_P(
    Languages, ChoresThroughTheHub,
    ::testing::Values(LanguageCase{"russian", app::kRussian, tasks::kCompletedRu, "Успех"},
                      LanguageCase{"english", app::kEnglish, tasks::kCompletedEn, "Success"},
                      LanguageCase{"spanish", app::kSpanish, tasks::kCompletedEs, "Éxito"}),
    [](const ::testing::TestParamInfo<LanguageCase>& i) { return std::string(i.param.name); });

// Failure paths, in English.

TEST(ChoreFailuresThroughTheHub, AWrongManifoldPressWhitensTheKeysAndTheCountStartsOver) {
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
    // The full order is pressed from 1 with no reopening, which shows that a wrong press leaves
    // the puzzle playable.
    for (auto& key : order) s << (t += 0.12) << " tap " << key << "\n";
    s << (t += 0.2) << " dump done\n";
    ChoreRun run = play(app::kEnglish, s.str(), t + 0.2);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // 1, 2 and 3 were right; 7 and then 4 were wrong.
    EXPECT_EQ(soundsOf(run.at("wrong"), "rightInput"), 3);
    EXPECT_EQ(soundsOf(run.at("wrong"), "wrongInput"), 2);
    EXPECT_EQ(textOf(run.at("wrong"), "NameGame"), "Unlock manifolds");
    EXPECT_EQ(adRequests(run.at("wrong")), 0);
    EXPECT_EQ(textOf(run.at("done"), "NameGame"), "task completed!");
    EXPECT_EQ(adRequests(run.at("done")), 1);
}

TEST(ChoreFailuresThroughTheHub, ASwipeTooSlowShowsTheErrorAndAQuickOneThenCompletes) {
    // The slow swipe lasts from 2.0 to 8.0 and is dumped at 8.2. The card is then dragged back to
    // the slot's left end by 8.7, and the quick swipe runs from 8.8 to 9.1.
    ChoreRun run = play(app::kEnglish,
                   kInsertCard +
                       "2.0 drag Card SwipePoints4 6.0\n"  // a slow swipe
                       "8.2 dump slow\n"
                       "8.3 drag Card 150 530 0.4\n"
                       "8.8 drag Card SwipePoints4 0.3\n"
                       "9.4 dump done\n",
                   9.5);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(textOf(run.at("slow"), "textInfo"), "Error");
    EXPECT_GE(soundsOf(run.at("slow"), "wrongInput"), 1);
    EXPECT_EQ(adRequests(run.at("slow")), 0);
    EXPECT_EQ(textOf(run.at("done"), "textInfo"), "Success");
    EXPECT_EQ(textOf(run.at("done"), "NameGame"), "task completed!");
    EXPECT_EQ(adRequests(run.at("done")), 1);
}

TEST(ChoreFailuresThroughTheHub, ClosingHalfWayAndOpeningAgainDealsANewPuzzle) {
    // Everything happens in one run, because separate runs with the same seed would deal the same
    // numbers again.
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
    // Closing and reopening a chore stays within the hub scene.
    EXPECT_EQ(run.at("keys2")["scene"]["index"], 3);
    // Reading and logged value are compared as one joined string, so a change in either is enough.
    EXPECT_NE(textOf(run.at("temp1"), "readingTemperatureText") + textOf(run.at("temp1"), "currTemperatureText"),
              textOf(run.at("temp2"), "readingTemperatureText") + textOf(run.at("temp2"), "currTemperatureText"));
    EXPECT_EQ(textOf(run.at("temp2"), "NameGame"), "Record temperature");
}

}  // namespace
