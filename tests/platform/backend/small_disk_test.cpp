// A nearly full disk: the preferences and the picture cache on one small private disk (a
// tmpfs in a user and mount namespace of its own), a game played on it, at dozens of disk
// sizes. The player's values come first: the file left on the disk always holds the values
// the game had at its end, whatever the cache could or could not keep.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs `sh -c script` with `args` in a user and mount namespace of its own; its exit code.
int inPrivateNamespace(const std::string& script, const std::vector<std::string>& args, unsigned timeout = 120) {
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        std::vector<std::string> argv = {"unshare", "-rm", "sh", "-c", script, "sh"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> c;
        for (auto& a : argv) c.push_back(a.data());
        c.push_back(nullptr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        alarm(timeout);
        execvp("unshare", c.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

nlohmann::json valuesOf(const std::string& fileText) {
    nlohmann::json out = nlohmann::json::object();
    auto doc = nlohmann::json::parse(fileText, nullptr, false);
    if (doc.is_discarded() || !doc.contains("values")) return nullptr;
    for (auto& [key, v] : doc["values"].items())
        for (auto& [type, value] : v.items()) out[key] = value;
    return out;
}

// $1 the run's folder (holding the empty mount point "disk"), $2 the disk's size in KiB, $3
// the game, then the game's own arguments. The preference file is copied out before the
// namespace (and its disk) goes.
const char* kScript = R"(
run="$1"; size="$2"; game="$3"; shift 3
mount -t tmpfs -o "size=${size}k" none "$run/disk" 2>/dev/null || exit 99
"$game" --headless --prefs-dir "$run/disk/prefs" --cache-dir "$run/disk/cache" --dump "$run/dump.json" "$@" 2>"$run/stderr.txt"
code=$?
cp "$run/disk/prefs/prefs.json" "$run/prefs.json" 2>/dev/null
du -sk "$run/disk/cache" >"$run/cache.txt" 2>/dev/null
exit $code
)";

TEST(SmallDisk, TheFileLeftAlwaysHoldsTheValuesAtTheEnd) {
    {
        testsupport::TempDir probe;
        fs::create_directory(probe.path() / "disk");
        int code = inPrivateNamespace(R"(mount -t tmpfs -o size=64k none "$1" || exit 99)",
                                      {(probe.path() / "disk").string()});
        if (code != 0)
            GTEST_SKIP() << "no private small disk here (unshare -rm with a tmpfs mount exited " << code
                         << "): needs user namespaces or root";
    }
    // The dresser counts every change; the runner keeps its record when a run ends.
    std::string dresser, runner;
    for (int i = 0; i < 24; ++i) {
        const char* button[] = {"HatsChange", "CostumesChange", "PetsChange", "ColorChange", "RandomChange"};
        dresser += std::to_string(0.05 + i * 0.06) + " tap " + button[i % 5] + "\n";
    }
    for (int i = 0; i < 3; ++i) runner += std::to_string(0.3 + i * 0.5) + " tap jumpButton\n";
    testsupport::TempDir tmp;
    fs::path scripts = tmp.path();
    std::ofstream(scripts / "dresser.txt") << dresser;
    std::ofstream(scripts / "runner.txt") << runner;

    constexpr int kSizes = 30;
    int cacheKeptSomething = 0;
    for (int i = 0; i < kSizes; ++i) {
        const int kib = static_cast<int>(std::lround(200 * std::pow(3072.0 / 200, i / double(kSizes - 1))));
        const bool dresserGame = i % 2 == 0;
        SCOPED_TRACE(std::to_string(kib) + " KiB, " + (dresserGame ? "dresser" : "runner"));
        const fs::path run = tmp.path() / ("run" + std::to_string(i));
        fs::create_directories(run / "disk");
        std::vector<std::string> args = {run.string(), std::to_string(kib), CREW_GAME_BINARY,
                                         "--seed",     std::to_string(i),   "--ads",
                                         "never",      "--device-lang",     "en"};
        if (dresserGame)
            args.insert(args.end(),
                        {"--scene", "2", "--seconds", "1.6", "--script", (scripts / "dresser.txt").string()});
        else
            args.insert(args.end(), {"--scene", "9", "--seconds", "10", "--script", (scripts / "runner.txt").string()});
        const int code = inPrivateNamespace(kScript, args);
        const std::string log = readFile(run / "stderr.txt");
        ASSERT_EQ(code, 0) << log;
        auto dump = nlohmann::json::parse(readFile(run / "dump.json"), nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << log;
        ASSERT_TRUE(dump["prefs"].size() > 0) << "the game changed something to keep";
        EXPECT_EQ(valuesOf(readFile(run / "prefs.json")), dump["prefs"]) << log;
        std::istringstream du(readFile(run / "cache.txt"));
        int cacheKib = 0;
        du >> cacheKib;
        cacheKeptSomething += cacheKib > 8;
    }
    EXPECT_GT(cacheKeptSomething, 0) << "on the larger disks the cache still keeps pictures";
}

}  // namespace
