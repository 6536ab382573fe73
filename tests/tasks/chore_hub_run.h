#pragma once
// The chores played through the hub on the real game binary, headless, by scripted taps and
// drags alone, reading what the dumps show: a run, what to read in its dumps, and the
// languages the runs are played in.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/localization.h"
#include "platform/prefs/prefs.h"
#include "tasks/chore_frame.h"
#include "tasks/chore_texts.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace chorehub {

using nlohmann::json;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ChoreRun {
    int exitCode = -1;
    std::string log;
    std::map<std::string, json> dumps;  // by the name given in the script

    const json& at(const std::string& name) const {
        static const json none;
        auto it = dumps.find(name);
        return it == dumps.end() ? none : it->second;
    }
};

// Starts in the hub (scene 3) with `languageId` stored and plays `script`, in which
// "dump NAME" lines are given bare names; runs for `seconds`.
inline ChoreRun play(const std::string& languageId, const std::string& script, double seconds) {
    testsupport::TempDir work;
    pf::Prefs::open(work.file("prefs"));
    pf::Prefs::setString(app::keys::kLocalization, languageId);
    EXPECT_TRUE(pf::Prefs::save());

    std::vector<std::string> names;
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        std::string t, cmd, arg;
        ls >> t >> cmd >> arg;
        if (cmd == "dump") {
            names.push_back(arg);
            out << t << " dump " << work.file(arg + ".json") << "\n";
        } else {
            out << line << "\n";
        }
    }
    std::ofstream(work.file("script.txt")) << out.str();

    ChoreRun run;
    run.exitCode = testsupport::execGame(
        {"--headless", "--seed", "3", "--scene", "3", "--ads", "never", "--prefs-dir", work.file("prefs"), "--seconds",
         std::to_string(seconds), "--script", work.file("script.txt")},
        work.file("err.txt"));
    run.log = readFile(work.file("err.txt"));
    for (auto& n : names) run.dumps[n] = json::parse(readFile(work.file(n + ".json")), nullptr, false);
    return run;
}

inline std::string textOf(const json& dump, const std::string& name) {
    for (auto& t : dump["texts"]) {
        std::string path = t["path"];
        if (path == name || path.ends_with("/" + name)) return t["text"];
    }
    return "<absent>";
}
inline const json* objectOf(const json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
        if (o["name"] == name && o["active"] == true) return &o;
    return nullptr;
}
inline int adRequests(const json& dump) {
    int n = 0;
    for (auto& e : dump["events"]) n += e["kind"] == "ad" && e.value("what", "") == "show-called";
    return n;
}
inline int soundsOf(const json& dump, const std::string& clip) {
    int n = 0;
    for (auto& e : dump["events"]) n += e["kind"] == "sound" && e.value("clip", "") == clip;
    return n;
}

struct LanguageCase {
    const char* name;
    std::string id;
    std::string completed;
    std::string success;  // the card chore's result word
};

inline void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

inline const std::vector<LanguageCase> kHubLanguages{
    {"russian", app::kRussian, tasks::text::kCompleted.ru, "Успех"},
    {"english", app::kEnglish, tasks::text::kCompleted.en, "Success"},
    {"spanish", app::kSpanish, tasks::text::kCompleted.es, "Éxito"},
};
inline std::string hubCaseName(const ::testing::TestParamInfo<LanguageCase>& i) { return i.param.name; }

}  // namespace chorehub
