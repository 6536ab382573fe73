// The board played through the real game binary, headless, by taps on named objects.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/localization.h"
#include "platform/prefs/prefs.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

// Reads the whole file in one go. A file that cannot be opened gives an empty string rather than
// an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The result of one game process, filled in by play(). exitCode starts at -1, so a Run that never
// launched the game does not look like a success.
struct Run {
    int exitCode = -1;
    std::vector<json> dumps;  // the script's "dump" lines, in order
    std::string log;
};

// Plays scene 10 with the language stored; a script line "<t> dump" gets a file appended.
Run play(const std::vector<std::string>& script, double seconds, const std::string& size = "720x1280",
         const std::string& ads = "never", const std::string& language = app::kEnglish) {
    testsupport::TempDir work;
    // The language must be on disk before the game starts: the game is a separate process and gets
    // it only through the directory passed as --prefs-dir.
    pf::Prefs::open(work.file("prefs"));
    pf::Prefs::setString(app::keys::kLocalization, language);
    EXPECT_TRUE(pf::Prefs::save());
    std::string text;
    int dumps = 0;
    // Only lines ending in " dump" are numbered, so dumps[i] belongs to the i-th dump line however
    // many taps stand between. "0.3 dump", "0.4 tap Node-31", "0.5 dump" write d0.json and
    // d1.json.
    for (const auto& line : script)
        text += line.ends_with(" dump") ? line + " " + work.file("d" + std::to_string(dumps++) + ".json") + "\n"
                                        : line + "\n";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game opens it.
    std::ofstream(work.file("script.txt")) << text;
    Run run;
    // The seed is fixed so that separate runs deal the same board. The hint test relies on this:
    // it learns a pair of tiles in one run and plays it in others.
    run.exitCode = testsupport::execGame(
        {"--headless", "--seed", "5", "--scene", "10", "--ads", ads, "--size", size, "--prefs-dir", work.file("prefs"),
         "--seconds", std::to_string(seconds), "--script", work.file("script.txt")},
        work.file("err.txt"));
    run.log = readFile(work.file("err.txt"));
    // One entry is pushed per dump line. With exceptions turned off, text that does not parse
    // becomes a discarded value instead of a throw, so callers assert on the exit code first and
    // print the log.
    for (int i = 0; i < dumps; ++i)
        run.dumps.push_back(json::parse(readFile(work.file("d" + std::to_string(i) + ".json")), nullptr, false));
    return run;
}

const json* object(const json& dump, const std::string& name) { return testsupport::object(dump, name); }
// Takes the full path, such as "Board/Node-31/Highlight", because every tile has a child of that
// name. A path that is not in the dump counts as inactive.
bool active(const json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o["active"].get<bool>();
    return false;
}
int sounds(const json& dump, const std::string& clip) {
    return testsupport::countEvents(dump, "sound", {{"clip", clip}});
}
// A rectangle in the dump's screen units, with y growing downwards: the bottom edge is y + h, and
// a smaller y is higher on the screen.
struct Box {
    float x, y, w, h;
    float bottom() const { return y + h; }
};
// An object that is absent or has no "rect" gives an all-zero box, which the size assertions in
// the screen test then reject.
Box rect(const json& dump, const std::string& name) {
    const json* o = object(dump, name);
    if (!o || !o->contains("rect")) return {0, 0, 0, 0};
    auto& r = (*o)["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

struct ToggleWords {
    const char* name;
    std::string id, matchOnly, freeMove;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name; without it,
// a failure would show the struct as raw bytes.
void PrintTo(const ToggleWords& c, std::ostream* os) { *os << c.name; }
class Match3ToggleWords : public ::testing::TestWithParam<ToggleWords> {};

// The first dump precedes the press and must show the starting rule, match only; the second
// follows the release and must show the other one. Each language runs in its own game process.
TEST_P(Match3ToggleWords, TheRuleToggleNamesTheRuleInPlayInTheLanguage) {
    const ToggleWords& c = GetParam();
    auto run = play({"0.3 dump", "0.5 down FreeMove", "0.5 up", "0.7 dump"}, 0.8, "720x1280", "never", c.id);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(testsupport::textAt(run.dumps[0], "FreeMoveText"), c.matchOnly);
    EXPECT_EQ(testsupport::textAt(run.dumps[1], "FreeMoveText"), c.freeMove);
}

INSTANTIATE_TEST_SUITE_P(Languages, Match3ToggleWords,
                         ::testing::Values(ToggleWords{"Russian", app::kRussian, "ТОЛЬКО\nРЯДЫ", "ЛЮБОЙ\nХОД"},
                                           ToggleWords{"English", app::kEnglish, "MATCH\nONLY", "FREE\nMOVES"},
                                           ToggleWords{"Spanish", app::kSpanish, "SOLO\nLÍNEAS", "MOVER\nLIBRE"}),
                         [](const auto& i) { return std::string(i.param.name); });

// Tiles are numbered row by row, seven to a row: Node-31 is 4 * 7 + 3, column 3 of row 4, and
// Node-32 is its right-hand neighbour, so the second tap starts a swap. The long gap before the
// dump at 4.0 leaves time for the swap and the clears that follow.
TEST(Match3Play, SelectToggleSwapScoreAndBackToTheMenu) {
    auto run = play({"0.3 dump", "0.4 tap Node-31", "0.5 dump", "0.6 tap FreeMove", "0.7 dump", "0.8 tap Node-32",
                     "4.0 dump", "4.2 tap GoMenu", "4.4 dump"},
                    4.5);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 5u);
    const json& fresh = run.dumps[0];
    EXPECT_EQ(fresh["scene"]["index"], 10);
    for (int i = 0; i < 70; ++i) {
        std::string name = "Node-" + std::to_string(i);
        ASSERT_NE(object(fresh, name), nullptr) << name;
        EXPECT_TRUE(active(fresh, "Board/" + name)) << name;
    }
    EXPECT_EQ(testsupport::textAt(fresh, "scoreText"), "0");
    EXPECT_EQ(testsupport::textAt(fresh, "FreeMoveText"), "MATCH\nONLY");
    EXPECT_EQ(testsupport::textAt(fresh, "GoMenuText"), "MENU");
    EXPECT_FALSE(active(fresh, "Board/Node-31/Highlight"));

    const json& selected = run.dumps[1];
    EXPECT_TRUE(active(selected, "Board/Node-31/Highlight"));

    // The toggle is a widget: its press does not reach the board, the selection stays.
    const json& toggled = run.dumps[2];
    EXPECT_EQ(testsupport::textAt(toggled, "FreeMoveText"), "FREE\nMOVES");
    EXPECT_TRUE(active(toggled, "Board/Node-31/Highlight"));

    // A free swap: no swap sound; every cleared tile popped once and scored 2 to 4.
    const json& later = run.dumps[3];
    EXPECT_EQ(sounds(later, "match3-match") + sounds(later, "match3-nomatch"), 0);
    int pops = sounds(later, "match3-pop");
    EXPECT_GT(pops, 0) << "this seed's board holds runs";
    int score = std::stoi(testsupport::textAt(later, "scoreText"));
    // Three pops, for example, must score between 6 and 12.
    EXPECT_GE(score, 2 * pops);
    EXPECT_LE(score, 4 * pops);
    EXPECT_FALSE(active(later, "Board/Node-31/Highlight"));

    EXPECT_EQ(run.dumps[4]["scene"]["index"], 0);
}

TEST(Match3Play, TheBackKeyGoesToTheMenu) {
    auto run = play({"0.3 key Back", "0.5 dump"}, 0.6);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.dumps.at(0)["scene"]["index"], 0);
}

// Left alone for five seconds, the board shows one swap that matches on two neighbours;
// played by a drag from one onto the other, or by two taps, it makes a line.
TEST(Match3Play, TheHintAfterFiveQuietSecondsNamesASwapThatMatchesByDragOrByTaps) {
    // The two dumps stand on either side of the five-second mark, so one quiet run shows both that
    // the hint is late enough and that it comes.
    auto quiet = play({"4.8 dump", "5.4 dump"}, 5.5);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.log;
    std::vector<int> hinted;
    for (int when = 0; when < 2; ++when)
        for (int i = 0; i < 70; ++i)
            if (active(quiet.dumps.at(when), "Board/Node-" + std::to_string(i) + "/Hint")) {
                // Reached for each visible hint, so one found in the first dump (when is 0) fails
                // here.
                EXPECT_EQ(when, 1) << "the hint waits five seconds";
                hinted.push_back(i);
            }
    ASSERT_EQ(hinted.size(), 2u);
    const int a = hinted[0], b = hinted[1];
    // The scan runs upwards, so a is less than b. A difference of 1 also needs the same row: 6 and
    // 7 are consecutive, but 6 / 7 is 0 and 7 / 7 is 1, so they lie at opposite edges. A
    // difference of 7 is the tile directly below.
    ASSERT_TRUE((b - a == 1 && a / 7 == b / 7) || b - a == 7) << a << " and " << b << " are no neighbours";
    const std::string na = "Node-" + std::to_string(a), nb = "Node-" + std::to_string(b);
    // The pair is played in both drag directions and by taps. Each run moves at 1.0, before any
    // hint shows; the pair still holds because an untouched board does not change.
    for (const auto& moves : {std::vector<std::string>{"1.0 drag " + na + " " + nb + " 0.25", "3.5 dump"},
                              std::vector<std::string>{"1.0 drag " + nb + " " + na + " 0.12", "3.5 dump"},
                              std::vector<std::string>{"1.0 tap " + na, "1.3 tap " + nb, "3.5 dump"}}) {
        SCOPED_TRACE(moves[0]);
        auto run = play(moves, 3.6);
        ASSERT_EQ(run.exitCode, 0) << run.log;
        const json& d = run.dumps.at(0);
        // The match sound is what proves the hint: any completed swap, even a refused one, also
        // clears runs the fresh board already held, so pops alone would not. For the same reason
        // the pops have only a lower bound, the shortest run of three.
        EXPECT_EQ(sounds(d, "match3-match"), 1);
        EXPECT_GE(sounds(d, "match3-pop"), 3);
        EXPECT_GT(std::stoi(testsupport::textAt(d, "scoreText")), 0);
    }
}

// A drag onto a tile that is no neighbour (corner to corner across the diagonal) swaps
// nothing, and the first tile stays selected.
TEST(Match3Play, ADragOntoATileThatIsNoNeighbourSwapsNothing) {
    auto run = play({"1.0 drag Node-31 Node-47 0.25", "1.6 dump"}, 1.7);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const json& d = run.dumps.at(0);
    // A refused swap would sound too, so silence from both clips means that no swap was even
    // tried.
    EXPECT_EQ(sounds(d, "match3-match") + sounds(d, "match3-nomatch"), 0);
    EXPECT_TRUE(active(d, "Board/Node-31/Highlight"));
}

// The board stays whole on every screen shape, between the top bar and the banner.
struct ScreenCase {
    const char* name;
    std::string size;
    // The scale fits 720 x 1280 units inside the screen. At 1280x720 the height decides: 1280 /
    // 720 * 1280 is about 2275.6 units wide. At 1080x2340 the width decides: 2340 * 720 / 1080 is
    // 1560 units high.
    float w, h;  // the screen in reference units
    friend std::ostream& operator<<(std::ostream& o, const ScreenCase& c) { return o << c.size; }
};
class Match3Screens : public testing::TestWithParam<ScreenCase> {};

TEST_P(Match3Screens, TheBoardIsWholeBetweenTheTopBarAndTheBanner) {
    const auto& c = GetParam();
    auto run = play({"1.2 dump"}, 1.3, c.size, "always");  // the banner loads within a second
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const json& d = run.dumps.at(0);
    // The lowest edge among the three top widgets; every tile must start below it.
    float topBar = std::max({rect(d, "GoMenu").bottom(), rect(d, "FreeMove").bottom(), rect(d, "ScorePanel").bottom()});
    Box banner = rect(d, "AdBanner");
    ASSERT_GT(banner.h, 0) << "the banner is up";
    // Starting values beyond any screen, so the first tile replaces both.
    float left = 1e9, right = -1e9;
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE(i);
        Box b = rect(d, "Node-" + std::to_string(i));
        ASSERT_GT(b.w, 80);  // a thumb-sized tile
        EXPECT_GE(b.x, 0);
        // Half a unit of slack absorbs rounding, as in the wide screen's 2275.6.
        EXPECT_LE(b.x + b.w, c.w + 0.5f);
        EXPECT_GT(b.y, topBar);
        EXPECT_LT(b.bottom(), banner.y);
        left = std::min(left, b.x);
        right = std::max(right, b.x + b.w);
    }
    // Here the width is the tight side: the tiles must span more than 0.95 * 700 = 665 of the 720
    // units.
    if (c.size == "720x1280") {
        EXPECT_GT(right - left, 0.95f * 700) << "the board spans the phone's width";
    }
}
INSTANTIATE_TEST_SUITE_P(Match3Play, Match3Screens,
                         testing::Values(ScreenCase{"Phone", "720x1280", 720, 1280},
                                         ScreenCase{"Wide", "1280x720", 2275.6f, 1280},
                                         ScreenCase{"Tall", "1080x2340", 720, 1560}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
