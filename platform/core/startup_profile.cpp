/*
 * Keeps one process-wide list of timed stages: begin empties it and sets the zero point, mark
 * appends to it, and report turns it into a text table. Call begin(true) first, because marks are
 * dropped while the profile is off.
 */
#include "platform/core/startup_profile.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace pf::startup {

namespace {

using Clock = std::chrono::steady_clock;

struct Stage {
    std::string name;
    double ms;
    double rssMiB;
};

struct Profile {
    bool on = false;
    Clock::time_point t0;
    std::vector<Stage> stages;
};

Profile& profile() {
    static Profile p;
    return p;
}

// Resident memory now, from the kernel's own count (0 where there is no /proc).
double residentMiB() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(f >> pages >> resident)) return 0;
    // The second field of statm is the resident page count, taken here at 4096 bytes a page: 25600
    // pages give 100 MiB.
    return resident * 4096.0 / (1024 * 1024);
}

}  // namespace

void begin(bool on) {
    auto& p = profile();
    p.on = on;
    p.t0 = Clock::now();
    p.stages.clear();
    if (on) p.stages.push_back({"start", 0, residentMiB()});
}

bool enabled() { return profile().on; }

void mark(const std::string& stage) {
    auto& p = profile();
    if (!p.on) return;
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - p.t0).count();
    p.stages.push_back({stage, ms, residentMiB()});
}

std::string report() {
    const auto& p = profile();
    std::string out = "stage                          at ms   +ms    RSS MiB  +MiB\n";
    for (size_t i = 0; i < p.stages.size(); ++i) {
        const Stage& s = p.stages[i];
        // Each row is compared with the one before it; the first has none, so it shows 0. Marks at
        // 120 and 150 ms give +30 on the second.
        double dms = i ? s.ms - p.stages[i - 1].ms : 0;
        double dmem = i ? s.rssMiB - p.stages[i - 1].rssMiB : 0;
        char line[160];
        std::snprintf(line, sizeof line, "%-28s %7.1f %6.1f %8.1f %+6.1f\n", s.name.c_str(), s.ms, dms, s.rssMiB, dmem);
        out += line;
    }
    return out;
}

}  // namespace pf::startup
