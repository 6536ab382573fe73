// A game recorded with --record plays back to the same end: every scene played by the
// random player with frames of uneven length (as a window's), recorded, then replayed from
// the file alone; a file cut off mid-line plays up to the cut; a game killed mid-run has
// already left a file that plays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::execGame;
using testsupport::TempDir;

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The dump, less the log lines about the run rather than the game: how long the first
// paint took on this machine, and where "save recording" wrote the file.
nlohmann::json comparable(const std::string& path) {
    nlohmann::json j = nlohmann::json::parse(readFile(path), nullptr, false);
    if (j.is_discarded() || !j.contains("events")) return j;
    nlohmann::json kept = nlohmann::json::array();
    for (auto& e : j["events"])
        if (e.value("message", "").rfind("first paint", 0) != 0 &&
            e.value("message", "").rfind("recording saved", 0) != 0)
            kept.push_back(e);
    j["events"] = kept;
    return j;
}

int countLines(const std::string& text, const std::string& command) {
    std::istringstream in(text);
    int n = 0;
    for (std::string l; std::getline(in, l);) {
        std::istringstream ls(l);
        std::string t, c;
        if (ls >> t >> c && c == command) ++n;
    }
    return n;
}

std::vector<std::string> replayArgs(const TempDir& d, const std::string& script, int scene, const std::string& dump,
                                    const std::string& prefs) {
    return {"--headless",          "--script",    script,        "--seed", "7", "--size", "720x1280", "--scene",
            std::to_string(scene), "--prefs-dir", d.file(prefs), "--dump", dump};
}

class RecordReplay : public testing::TestWithParam<int> {};

TEST_P(RecordReplay, ARandomPlayersGamePlaysBackToTheSameDump) {
    const int scene = GetParam();
    TempDir d;
    const std::string rec = d.file("game.rec");
    ASSERT_EQ(execGame({"--headless", "--scene", std::to_string(scene), "--soak", "25", "--jitter", "--seed", "7",
                        "--prefs-dir", d.file("p1"), "--record", rec, "--dump", d.file("played.json")},
                       d.file("err1.txt")),
              0)
        << readFile(d.file("err1.txt"));
    const std::string text = readFile(rec);
    ASSERT_EQ(text.rfind("# crew-arcade recording\n# seed 7, screen 720x1280", 0), 0u) << text.substr(0, 200);
    EXPECT_GT(countLines(text, "down"), 20);
    EXPECT_GT(countLines(text, "frame"), 600);

    ASSERT_EQ(execGame(replayArgs(d, rec, scene, d.file("replayed.json"), "p2"), d.file("err2.txt")), 0)
        << readFile(d.file("err2.txt"));
    nlohmann::json played = comparable(d.file("played.json")), replayed = comparable(d.file("replayed.json"));
    ASSERT_TRUE(played.contains("objects"));
    EXPECT_TRUE(played == replayed) << "the replay ends elsewhere: scene " << played["scene"] << " vs "
                                    << replayed["scene"];
}

INSTANTIATE_TEST_SUITE_P(Scenes, RecordReplay, testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99),
                         [](const testing::TestParamInfo<int>& i) { return "Scene" + std::to_string(i.param); });

TEST(RecordReplayFile, AFileCutOffMidLinePlaysUpToTheCut) {
    TempDir d;
    const std::string rec = d.file("game.rec");
    ASSERT_EQ(execGame({"--headless", "--scene", "1", "--soak", "20", "--jitter", "--seed", "7", "--prefs-dir",
                        d.file("p1"), "--record", rec},
                       d.file("err1.txt")),
              0);
    const std::string text = readFile(rec);
    // Cut inside a pointer line half way through, as a game stopped while writing it.
    size_t at = text.find(" down ", text.size() / 2);
    ASSERT_NE(at, std::string::npos);
    at += 8;
    const std::string cut = text.substr(0, at);
    ASSERT_NE(cut.back(), '\n');
    std::ofstream(d.file("cut.rec"), std::ios::binary) << cut;
    const int frames = countLines(cut, "frame");

    ASSERT_EQ(execGame(replayArgs(d, d.file("cut.rec"), 1, d.file("cut.json"), "p2"), d.file("err2.txt")), 0)
        << readFile(d.file("err2.txt"));
    std::vector<std::string> whole = replayArgs(d, rec, 1, d.file("whole.json"), "p3");
    whole.insert(whole.end(), {"--frames", std::to_string(frames)});
    ASSERT_EQ(execGame(whole, d.file("err3.txt")), 0) << readFile(d.file("err3.txt"));
    nlohmann::json a = comparable(d.file("cut.json")), b = comparable(d.file("whole.json"));
    ASSERT_TRUE(a.contains("objects"));
    EXPECT_TRUE(a == b);
    // Anything else that is not a script line is still refused, cut or not.
    std::ofstream(d.file("bad.rec"), std::ios::binary) << cut.substr(0, cut.rfind('\n') + 1) << "1.0 dwn 3 4\n";
    EXPECT_EQ(execGame(replayArgs(d, d.file("bad.rec"), 1, d.file("bad.json"), "p4"), d.file("err4.txt")), 2);
}

TEST(RecordReplayFile, AGameKilledMidRunHasAlreadyLeftAFileThatPlays) {
    TempDir d;
    const std::string rec = d.file("game.rec");
    pid_t pid = fork();
    if (pid == 0) {
        FILE* err = std::freopen(d.file("err1.txt").c_str(), "w", stderr);
        (void)err;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        execl(CREW_GAME_BINARY, CREW_GAME_BINARY, "--headless", "--scene", "10", "--soak", "100000", "--seed", "7",
              "--prefs-dir", d.file("p1").c_str(), "--record", rec.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    usleep(1800 * 1000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string text = readFile(rec);
    EXPECT_GT(countLines(text, "frame"), 60) << "nothing written before the kill";
    EXPECT_EQ(execGame(replayArgs(d, rec, 10, d.file("replayed.json"), "p2"), d.file("err2.txt")), 0)
        << readFile(d.file("err2.txt"));
}

}  // namespace
