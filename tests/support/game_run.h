#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// Runs the game binary headless in its own temporary folder (preferences included) and
// reads back what it wrote.
struct GameRun {
    int exitCode = -1;
    std::string stderrText;
    nlohmann::json dump;  // the --dump of the last frame, when asked for
    std::string dir;      // the run's folder (prefs in dir + "/prefs"), removed with the GameRun

    GameRun() = default;
    GameRun(GameRun&& o) noexcept;
    GameRun& operator=(GameRun&& o) noexcept;
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun();
};

struct GameRunOptions {
    std::vector<std::string> args;  // extra arguments (--scene, --frames, --device-lang ...)
    std::string script;             // script text; empty: none
    bool dump = true;
    std::string screenshot;       // path, optional
    std::string prefsDir;         // reuse a folder (restarts); empty: a fresh one
    unsigned timeoutSeconds = 0;  // the run is killed (SIGALRM) after this long; 0: never
};

GameRun runGame(const GameRunOptions& o);

// Runs the game binary with exactly these arguments (no shell in between), stdout dropped
// and stderr written to `stderrPath`; returns its exit code (128 + signal if it died).
// `timeoutSeconds` > 0 ends a run that hangs (it then dies of SIGALRM: 128 + 14).
int execGame(const std::vector<std::string>& args, const std::string& stderrPath, unsigned timeoutSeconds = 0);

// Fresh empty folder under the system temp dir; the caller removes it (TempDir does).
std::string freshDir(const std::string& tag);

// Helpers over a dump.
std::vector<std::string> texts(const nlohmann::json& dump);
bool hasText(const nlohmann::json& dump, const std::string& text);
std::string textAt(const nlohmann::json& dump, const std::string& objectName);  // "" if none
int countEvents(const nlohmann::json& dump, const std::string& kind,
                const nlohmann::json& match = nlohmann::json::object());
const nlohmann::json* object(const nlohmann::json& dump, const std::string& nameOrPath);

}  // namespace testsupport
