#pragma once
// Runs the real game binary headless with a script and reads the dumps it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "tests/support/game_run.h"

namespace apptest {

struct GameRun {
    int exitCode = -1;
    nlohmann::json last;                // the dump of the last frame
    std::vector<nlohmann::json> dumps;  // "dump" lines of the script, in order
    std::string log;                    // the game's stderr

    // Object by name (or path) in a dump; null json when absent.
    static nlohmann::json object(const nlohmann::json& dump, const std::string& name) {
        for (auto& o : dump["objects"])
            if (o["name"] == name || o["path"] == name) return o;
        return nullptr;
    }
    static bool active(const nlohmann::json& dump, const std::string& name) {
        auto o = object(dump, name);
        return o.is_object() && o["active"].get<bool>();
    }
    // Text of the visible label named `name`; "<absent>" when it is not shown.
    static std::string text(const nlohmann::json& dump, const std::string& name) {
        for (auto& t : dump["texts"]) {
            std::string path = t["path"];
            if (path == name || (path.size() > name.size() && path.ends_with("/" + name))) return t["text"];
        }
        return "<absent>";
    }
    static int countTag(const nlohmann::json& dump, const std::string& tag) {
        int n = 0;
        for (auto& o : dump["objects"]) n += o["tag"] == tag;
        return n;
    }
    // Sound events of one clip (any source).
    static int sounds(const nlohmann::json& dump, const std::string& clip) {
        int n = 0;
        for (auto& e : dump["events"]) n += e["kind"] == "sound" && e.value("clip", "") == clip;
        return n;
    }
    static int events(const nlohmann::json& dump, const std::string& kind, const std::string& field = "",
                      const std::string& value = "") {
        int n = 0;
        for (auto& e : dump["events"])
            if (e["kind"] == kind && (field.empty() || (e.contains(field) && e[field] == value))) ++n;
        return n;
    }
    static int sceneIndex(const nlohmann::json& dump) { return dump["scene"]["index"]; }
    static nlohmann::json pref(const nlohmann::json& dump, const std::string& key) {
        return dump["prefs"].contains(key) ? dump["prefs"][key] : nlohmann::json();
    }
};

// `script`: lines "<time> <command>"; a line "<time> dump" gets a file name appended.
// Runs for `seconds` of game time at 60 frames per second, advertising fill `ads`.
inline GameRun runGame(const std::string& deviceLang, const std::vector<std::string>& script, double seconds,
                       const std::string& prefsDir, const std::string& ads = "never") {
    TempDir work;
    GameRun run;
    std::string scriptText;
    int dumps = 0;
    for (const auto& line : script) {
        if (line.ends_with(" dump"))
            scriptText += line + " " + work.file("d" + std::to_string(dumps++) + ".json") + "\n";
        else scriptText += line + "\n";
    }
    std::string scriptPath = work.file("script.txt");
    { std::ofstream(scriptPath) << scriptText; }
    std::string dumpPath = work.file("last.json");
    std::string errPath = work.file("stderr.txt");
    run.exitCode = testsupport::execGame(
        {"--headless", "--seed", "1", "--prefs-dir", prefsDir, "--device-lang", deviceLang, "--ads", ads, "--seconds",
         std::to_string(seconds), "--script", scriptPath, "--dump", dumpPath},
        errPath);
    run.log = readFile(errPath);
    auto parse = [&](const std::string& path) {
        std::string s = readFile(path);
        auto j = nlohmann::json::parse(s, nullptr, false);
        if (j.is_discarded()) ADD_FAILURE() << "no dump at " << path << "\n" << run.log;
        return j.is_discarded() ? nlohmann::json::object() : j;
    };
    for (int i = 0; i < dumps; ++i) run.dumps.push_back(parse(work.file("d" + std::to_string(i) + ".json")));
    if (std::filesystem::exists(dumpPath)) run.last = parse(dumpPath);
    return run;
}

}  // namespace apptest
