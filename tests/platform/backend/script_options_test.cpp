/*
 * Checks the two text inputs of the game: the argument list that parseOptions turns into an
 * Options, and the script text that parseScript turns into a list of ScriptCommand. Each parser
 * gets one test with a full valid input, whose fields are then compared, and one table of bad
 * inputs. Both report failure through a false result and an error string, and the bad-input tests
 * search that string for a fragment, so the rest of the wording is free to change.
 */
#include <gtest/gtest.h>

#include "platform/backend/options.h"
#include "platform/backend/script.h"

using namespace pf;

namespace {
// Lays the arguments out as main would receive them, with the program name in slot 0. The list is
// taken by value to give parseOptions writable characters, and the pointers into it hold only
// until this returns.
bool parseArgs(std::vector<std::string> args, Options& o, std::string& err) {
    std::vector<char*> argv;
    static std::string prog = "crew-arcade";
    argv.push_back(prog.data());
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), o, err);
}
}  // namespace

TEST(Options, ParsesEveryFlag) {
    Options o;
    std::string err;
    ASSERT_TRUE(parseArgs(
        {"--headless", "--fps",       "30",     "--scene",       "2",     "--frames", "10",        "--seed",
         "7",          "--prefs-dir", "/tmp/p", "--device-lang", "es",    "--script", "s.txt",     "--screenshot",
         "a.png",      "--dump",      "a.json", "--ads",         "never", "--size",   "1080x2340", "--soak",
         "90"},
        o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.startScene, 2);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.prefsDir, "/tmp/p");
    EXPECT_EQ(*o.deviceLang, "es");
    EXPECT_EQ(o.ads, "never");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2340);
    EXPECT_EQ(*o.soakSeconds, 90.0);
}

// A bad value is expected back in the message as it was typed, while a flag that is unknown or
// lacks its value is expected by its own name. The zero soak time is also looked up by flag. "1x"
// covers a number with trailing characters, and "12" a size without its second half.
TEST(Options, RejectsBadArgumentsWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},     {{"--fps", "fast"}, "fast"},   {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "-3"},   {{"--seconds", "abc"}, "abc"}, {{"--ads", "sometimes"}, "sometimes"},
        {{"--size", "12"}, "12"},     {{"--scene", "1x"}, "1x"},     {{"--soak", "0"}, "--soak"},
        {{"--soak", "long"}, "long"},
    };
    for (auto& c : cases) {
        Options o;
        std::string err;
        EXPECT_FALSE(parseArgs(c.args, o, err)) << c.mentions;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

// The line for 0.1 stands last in the source but must come out as cmds[0], which moves the others
// up by one: the tap at 0.5 is cmds[1] and the drag at 2.0 is cmds[6]. The comment line yields no
// command, so twelve lines give eleven.
TEST(Script, ParsesEveryCommandSortedByTime) {
    const char* src =
        "# a comment line\n"
        "0.5 tap 360 640            # reference coordinates\n"
        "1.0 tap SoundCheck\n"
        "1.5 down 100 900\n"
        "1.7 move 300 900\n"
        "1.9 up\n"
        "2.0 drag Card 600 700 0.4\n"
        "2.5 key Back\n"
        "3.0 joystick 1 0\n"
        "4.0 screenshot shot.png\n"
        "4.0 dump state.json\n"
        "0.1 tap Canvas/Panel/Button\n";
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(parseScript(src, cmds, err)) << err;
    // Fatal on purpose, since the checks below index up to cmds[10].
    ASSERT_EQ(cmds.size(), 11u);
    EXPECT_EQ(cmds[0].from.target, "Canvas/Panel/Button");
    EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(cmds[1].from.xy->x, 360);
    EXPECT_EQ(cmds[2].from.target, "SoundCheck");
    EXPECT_EQ(cmds[6].kind, ScriptCommand::Kind::Drag);
    // A drag can mix both ways of naming a place: it starts at an object, held in `target`, and
    // ends at coordinates, held in `xy`.
    EXPECT_EQ(cmds[6].from.target, "Card");
    EXPECT_EQ(cmds[6].to.xy->y, 700);
    EXPECT_DOUBLE_EQ(cmds[6].duration, 0.4);
    EXPECT_EQ(cmds[7].text, "Back");
    EXPECT_EQ(cmds[8].axes.x, 1);
    EXPECT_EQ(cmds[9].kind, ScriptCommand::Kind::Screenshot);
    EXPECT_EQ(cmds[10].kind, ScriptCommand::Kind::Dump);  // same time: file order kept
}

TEST(Script, BadLinesNameTheirLine) {
    struct Case {
        const char* src;
        const char* expect;
    } cases[] = {
        {"0.5 tap 360\n", "line 1"},       {"\n\nsoon tap 1 2\n", "line 3"},   {"1 fly 2 3\n", "unknown command 'fly'"},
        {"1 key Escape\n", "unknown key"}, {"1 joystick 2 0\n", "[-1, 1]"},    {"1 drag A B\n", "duration"},
        {"1 screenshot\n", "path"},        {"1 up now\n", "unexpected 'now'"}, {"-1 up\n", "time"},
    };
    for (auto& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(parseScript(c.src, cmds, err)) << c.src;
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    }
}
