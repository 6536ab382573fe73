#pragma once
// Plays the real game binary headless in scene 3 with a script of taps, in one language,
// and reads back the dumps it wrote (at chosen times and after the last frame).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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

namespace taskstest {

struct HubRun {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps;  // one per asked time, in order
    nlohmann::json last;
    std::string log;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// With CREW_TASKS_SHOTS set to a folder, the runs also save screenshots there (named by the
// callers), at the screen size CREW_TASKS_SIZE ("WxH") when given: a way to look at every
// chore in play and completed without another script.
inline void shot(std::ostream& s, double t, const std::string& name) {
    if (const char* dir = std::getenv("CREW_TASKS_SHOTS")) s << t << " screenshot " << dir << "/" << name << ".png\n";
}

// `script` holds lines "<time> tap <name>" (or any other command); `dumpTimes` adds dumps.
inline HubRun playHub(const std::string& languageId, const std::string& script, const std::vector<double>& dumpTimes,
                      double seconds, int seed = 3, int scene = 3) {
    testsupport::TempDir work;
    pf::Prefs::open(work.file("prefs"));
    pf::Prefs::setString(app::keys::kLocalization, languageId);
    EXPECT_TRUE(pf::Prefs::save());
    std::ostringstream s;
    s << script;
    for (size_t i = 0; i < dumpTimes.size(); ++i)
        s << dumpTimes[i] << " dump " << work.file("d" + std::to_string(i) + ".json") << "\n";
    std::ofstream(work.file("script.txt")) << s.str();
    HubRun run;
    std::vector<std::string> args{"--headless",
                                  "--seed",
                                  std::to_string(seed),
                                  "--scene",
                                  std::to_string(scene),
                                  "--ads",
                                  "never",
                                  "--prefs-dir",
                                  work.file("prefs"),
                                  "--seconds",
                                  std::to_string(seconds),
                                  "--script",
                                  work.file("script.txt"),
                                  "--dump",
                                  work.file("last.json")};
    if (const char* size = std::getenv("CREW_TASKS_SIZE")) args.insert(args.end(), {"--size", size});
    run.exitCode = testsupport::execGame(args, work.file("err.txt"));
    run.log = slurp(work.file("err.txt"));
    for (size_t i = 0; i < dumpTimes.size(); ++i)
        run.dumps.push_back(nlohmann::json::parse(slurp(work.file("d" + std::to_string(i) + ".json")), nullptr, false));
    run.last = nlohmann::json::parse(slurp(work.file("last.json")), nullptr, false);
    return run;
}

// Script lines tapping `names` in order from `t`, `step` seconds apart; returns the time after.
inline double taps(std::ostringstream& s, double t, const std::vector<std::string>& names, double step = 0.15) {
    for (auto& n : names) {
        s << t << " tap " << n << "\n";
        t += step;
    }
    return t;
}

inline int sounds(const nlohmann::json& dump, const std::string& clip) {
    return testsupport::countEvents(dump, "sound", {{"clip", clip}});
}
inline int adRequests(const nlohmann::json& dump) {
    return testsupport::countEvents(dump, "ad", {{"what", "show-called"}});
}

inline bool active(const nlohmann::json& dump, const std::string& name) {
    auto* o = testsupport::object(dump, name);
    return o && o->value("active", false);
}
// The centre of an object's on-screen rectangle, reference coordinates.
inline bool centre(const nlohmann::json& dump, const std::string& name, double& x, double& y) {
    auto* o = testsupport::object(dump, name);
    if (!o || !o->contains("rect")) return false;
    auto& r = (*o)["rect"];
    x = r[0].get<double>() + r[2].get<double>() / 2;
    y = r[1].get<double>() + r[3].get<double>() / 2;
    return true;
}

}  // namespace taskstest
