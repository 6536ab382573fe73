// The lose panel left open: the spawner goes on making obstacles, but what stands still
// on the spawn spots stays bounded, so minutes later a frame costs what it did at first.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runner/envimoment.h"
#include "tests/support/game_run.h"

namespace {

using namespace testsupport;

std::map<std::string, int> obstaclesAfter(double seconds) {
    auto r = runGame({.args = {"--scene", "9", "--seed", "3", "--ads", "never", "--seconds", std::to_string(seconds)}});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(hasText(r.dump, "ИГРА ОКОНЧЕНА")) << "the character never jumped: the run is over";
    std::map<std::string, int> at;  // obstacles by where they stand
    for (auto& o : r.dump["objects"]) {
        if (o["tag"] != "Enemy" && o["tag"] != "Hole") continue;
        char spot[64];
        std::snprintf(spot, sizeof spot, "%.2f,%.2f", o["position"][0].get<double>(), o["position"][1].get<double>());
        ++at[spot];
    }
    return at;
}

TEST(RunnerLosePanel, StandingObstaclesStayBoundedForMinutes) {
    auto early = obstaclesAfter(40);
    auto late = obstaclesAfter(600);
    int earlyCount = 0, lateCount = 0, atSpawn = 0;
    for (auto& [spot, n] : early) earlyCount += n;
    for (auto& [spot, n] : late) {
        lateCount += n;
        if (spot.rfind("5.00,", 0) == 0) {
            atSpawn += n;
            EXPECT_LE(n, static_cast<int>(runner::Envimoment::kStandingCopies)) << spot;
        }
    }
    // Ten minutes made some 170 obstacles after the death; the spawn spots hold a few each.
    EXPECT_GT(atSpawn, 0);
    EXPECT_LE(lateCount, earlyCount + 6 * static_cast<int>(runner::Envimoment::kStandingCopies));
    EXPECT_LE(lateCount, 6 * static_cast<int>(runner::Envimoment::kStandingCopies) + 4);
}

}  // namespace
