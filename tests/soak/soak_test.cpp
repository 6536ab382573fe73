// A player who taps at random for minutes on end, in every scene: no crash, no sanitizer
// report, no leak at exit, and objects and memory that stay within bounds. The length is
// two simulated minutes a scene here; tools/soak.sh runs an hour (CREW_SOAK_SECONDS).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

// The scene table: every mode, the menu and the platform's demo.
const std::vector<int> kScenes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Live objects never exceed kMaxObjects and resident memory never kMaxMiB. In runs of ten
// minutes and more (the first minutes fill the pictures of every scene visited), memory in
// the last quarter stays within kMaxGrowthMiB of the most it reached in the first half.
// Memory is judged outside the sanitizer, whose own bookkeeping grows on its own.
constexpr int kMaxObjects = 5000;
constexpr double kMaxMiB = 600;
constexpr double kMaxGrowthMiB = 32;
constexpr double kFlatFrom = 600;

struct Sample {
    double t;
    int scene;
    int objects;
    double rss;
};

double soakSeconds() {
    const char* env = std::getenv("CREW_SOAK_SECONDS");
    double s = env ? std::atof(env) : 0;
    return s > 0 ? s : 120;
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomPlayNeitherCrashesNorLeaksNorGrows) {
    const int scene = GetParam();
    const double seconds = soakSeconds();
    testsupport::GameRunOptions o;
    o.args = {"--scene", std::to_string(scene),        "--soak", std::to_string(seconds),
              "--seed",  std::to_string(1000 + scene), "--ads",  "alternate"};
    o.dump = false;
    auto run = testsupport::runGame(o);

    EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 4000);
    for (const char* bad : {"ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer", "[error]"})
        EXPECT_EQ(run.stderrText.find(bad), std::string::npos) << bad << "\n" << run.stderrText.substr(0, 4000);

    std::vector<Sample> samples;
    std::regex line(R"(soak t=(\d+) scene=(-?\d+) objects=(\d+) rss_mib=([\d.]+))");
    std::string summary;
    std::istringstream in(run.stderrText);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_search(l, m, line))
            samples.push_back({std::stod(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stod(m[4])});
        if (l.rfind("soak done", 0) == 0) summary = l;
    }
    ASSERT_FALSE(summary.empty()) << "the soak ran to its end";
    ASSERT_GE(samples.size(), static_cast<size_t>(seconds / 60)) << "a report every simulated minute";

    double settled = 0;
    for (const auto& s : samples) {
        EXPECT_LE(s.objects, kMaxObjects) << "at " << s.t << " s in scene " << s.scene;
        if (!kSanitized) {
            EXPECT_LE(s.rss, kMaxMiB) << "at " << s.t << " s in scene " << s.scene;
        }
        if (s.t <= seconds / 2) settled = std::max(settled, s.rss);
    }
    if (!kSanitized && seconds >= kFlatFrom) {
        for (const auto& s : samples) {
            if (s.t > seconds * 3 / 4) {
                EXPECT_LE(s.rss, settled + kMaxGrowthMiB) << "memory grew at " << s.t << " s (scene " << s.scene << ")";
            }
        }
    }
    double peak = 0;
    for (const auto& s : samples) peak = std::max(peak, s.rss);
    std::printf("scene %2d: %s peak_rss_mib=%.1f\n", scene, summary.c_str(), peak);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Soak, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
