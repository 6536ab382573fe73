/*
 * Starts the game binary as a child process and turns what it leaves on disk into values a test
 * can check. runGame makes a folder, builds the arguments and passes them to execGame, which
 * forks, execs and waits; it then reads stderr and the JSON dump back into a GameRun that owns the
 * folder. The query functions work on that dump alone and take a missing section as empty, so a
 * run without a dump gives no matches.
 */
#include "tests/support/game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {

GameRun::GameRun(GameRun&& o) noexcept
    : exitCode(o.exitCode), stderrText(std::move(o.stderrText)), dump(std::move(o.dump)), dir(std::move(o.dir)) {
    // A moved-from string may keep its text, so the path is cleared by hand; otherwise the
    // source's destructor would delete the folder the new object now owns.
    o.dir.clear();
}

GameRun& GameRun::operator=(GameRun&& o) noexcept {
    if (this != &o) {
        this->~GameRun();
        exitCode = o.exitCode;
        stderrText = std::move(o.stderrText);
        dump = std::move(o.dump);
        dir = std::move(o.dir);
        o.dir.clear();
    }
    return *this;
}

GameRun::~GameRun() {
    // Empty for a default-made or moved-from run, which owns no folder.
    if (dir.empty()) return;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

std::string freshDir(const std::string& tag) {
    static std::atomic<int> n{0};
    // The process id keeps test programs running at once apart, the counter keeps calls within one
    // program apart. A folder left by an earlier process with the same id is emptied first.
    fs::path p =
        fs::temp_directory_path() / ("crew-test-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    return p.string();
}

int execGame(const std::vector<std::string>& args, const std::string& stderrPath, unsigned timeoutSeconds) {
    std::vector<std::string> argv = {CREW_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid == 0) {
        FILE* err = std::freopen(stderrPath.c_str(), "w", stderr);
        (void)err;
        FILE* out = std::freopen("/dev/null", "w", stdout);
        (void)out;
        // These pointers lead into argv's own strings, so argv must stay unchanged until execv,
        // which needs the closing null.
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (timeoutSeconds) alarm(timeoutSeconds);  // kept across exec
        execv(cargs[0], cargs.data());
        // Reached only if execv failed. _exit ends the child without running the exit handlers or
        // flushing the buffers it inherited from the test program.
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit with 2 gives 2; death by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

GameRun runGame(const GameRunOptions& o) {
    GameRun r;
    r.dir = freshDir("run");
    std::vector<std::string> argv = {CREW_GAME_BINARY, "--headless"};
    std::string prefs = o.prefsDir.empty() ? r.dir + "/prefs" : o.prefsDir;
    argv.insert(argv.end(), {"--prefs-dir", prefs});
    if (!o.script.empty()) {
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the game starts.
        std::ofstream(r.dir + "/script.txt") << o.script;
        argv.insert(argv.end(), {"--script", r.dir + "/script.txt"});
    }
    if (o.dump) argv.insert(argv.end(), {"--dump", r.dir + "/dump.json"});
    if (!o.screenshot.empty()) argv.insert(argv.end(), {"--screenshot", o.screenshot});
    argv.insert(argv.end(), o.args.begin(), o.args.end());

    std::string errPath = r.dir + "/stderr.txt";
    argv.erase(argv.begin());  // the binary itself
    r.exitCode = execGame(argv, errPath, o.timeoutSeconds);
    std::ifstream ef(errPath);
    std::stringstream ss;
    ss << ef.rdbuf();
    r.stderrText = ss.str();
    if (o.dump) {
        std::ifstream df(r.dir + "/dump.json");
        if (df) {
            try {
                df >> r.dump;
            } catch (...) {
                // A dump that does not parse, such as one cut short by a crash, is left as null;
                // the test can still look at the exit code and stderr.
                r.dump = nlohmann::json();
            }
        }
    }
    return r;
}

std::vector<std::string> texts(const nlohmann::json& dump) {
    std::vector<std::string> out;
    if (dump.contains("texts"))
        for (auto& t : dump["texts"]) out.push_back(t.value("text", ""));
    return out;
}

bool hasText(const nlohmann::json& dump, const std::string& text) {
    for (auto& t : texts(dump))
        if (t == text) return true;
    return false;
}

std::string textAt(const nlohmann::json& dump, const std::string& name) {
    if (!dump.contains("texts")) return "";
    for (auto& t : dump["texts"]) {
        std::string path = t.value("path", "");
        // Matches the whole path or its last components: "Title" finds "Canvas/Title" (the
        // character before the match is '/') but not "Canvas/SubTitle". The size check comes first
        // so that the subtractions cannot wrap. The first match in dump order wins.
        if (path == name ||
            (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
             path[path.size() - name.size() - 1] == '/'))
            return t.value("text", "");
    }
    return "";
}

int countEvents(const nlohmann::json& dump, const std::string& kind, const nlohmann::json& match) {
    int n = 0;
    if (!dump.contains("events")) return 0;
    for (auto& e : dump["events"]) {
        if (e.value("kind", "") != kind) continue;
        bool ok = true;
        // Each key in `match` must be present with an equal value; other keys of the event are
        // ignored, and an empty `match` counts every event of the kind.
        for (auto it = match.begin(); it != match.end(); ++it)
            if (!e.contains(it.key()) || e[it.key()] != it.value()) ok = false;
        n += ok;
    }
    return n;
}

const nlohmann::json* object(const nlohmann::json& dump, const std::string& key) {
    if (!dump.contains("objects")) return nullptr;
    // The result points into `dump`, so it is valid only while that dump lives unchanged.
    for (auto& o : dump["objects"])
        if (o.value("name", "") == key || o.value("path", "") == key) return &o;
    return nullptr;
}

}  // namespace testsupport
