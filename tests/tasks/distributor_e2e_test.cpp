// The distributor played through taps on the real binary. Each dial's marker is read from
// the dump twice to learn where it is and how fast it turns; the dial's button is then
// pressed when the marker reaches the middle of its target zone.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hub_e2e_support.h"

namespace {

using namespace taskstest;

constexpr double kOpen = 0.3;
const char* kButtons[3] = {"ButtonYellow", "ButtonBlue", "ButtonWhite"};

// The angle (degrees, counter-clockwise on screen) of `thing` around dial `n`'s centre.
bool angleOf(const nlohmann::json& dump, int n, const std::string& thing, double& degrees) {
    double cx, cy, x, y;
    if (!centre(dump, "Circle" + std::to_string(n), cx, cy) || !centre(dump, thing + std::to_string(n), x, y))
        return false;
    degrees = std::atan2(-(y - cy), x - cx) * 180 / M_PI;
    return true;
}

double wrap(double a) {
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

struct Plan {
    std::vector<double> hits;  // when to press each dial's button
    double speed1 = 0;         // dial 1's speed, degrees per second
};

// Presses the dials already planned, then watches the next one turn and works out when its
// marker is in the middle of its zone.
double nextHit(const std::vector<double>& hits, double* speedOut = nullptr) {
    int n = static_cast<int>(hits.size()) + 1;
    std::ostringstream s;
    s << kOpen << " tap OpenCalibrateDisributor\n";
    for (size_t i = 0; i < hits.size(); ++i) s << hits[i] << " tap " << kButtons[i] << "\n";
    double t1 = (hits.empty() ? kOpen : hits.back()) + 0.3, t2 = t1 + 0.1;
    HubRun run = playHub("ENGLISH", s.str(), {t1, t2}, t2 + 0.1);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    double a1, a2, zone;
    if (!angleOf(run.dumps[0], n, "Marker", a1) || !angleOf(run.dumps[1], n, "Marker", a2) ||
        !angleOf(run.dumps[0], n, "Target", zone)) {
        ADD_FAILURE() << "dial " << n << " not in the dump";
        return 0;
    }
    double w = wrap(a2 - a1) / (t2 - t1);  // degrees per second
    if (speedOut) *speedOut = w;
    double togo = wrap(zone - a2);
    if (togo * w < 0) togo += w > 0 ? 360 : -360;  // the zone lies ahead in the turning direction
    double t = t2 + togo / w;
    if (t < t2 + 0.15) t += 360 / std::abs(w);
    return t;
}

Plan plan() {
    Plan p;
    for (int n = 0; n < 3; ++n) p.hits.push_back(nextHit(p.hits, n == 0 ? &p.speed1 : nullptr));
    return p;
}

struct LangCase {
    const char* name;
    std::string id, completed, title;
};
void PrintTo(const LangCase& c, std::ostream* os) { *os << c.name; }

class DistributorE2E : public ::testing::TestWithParam<LangCase> {};

TEST_P(DistributorE2E, PressingEachDialInItsZoneCompletes) {
    const LangCase& c = GetParam();
    static const Plan p = plan();
    ASSERT_EQ(p.hits.size(), 3u);
    std::ostringstream s;
    s << kOpen << " tap OpenCalibrateDisributor\n";
    // A press half a turn away from the zone first: a miss, which leaves dial 1 turning on.
    double miss = p.hits[0] - 180 / std::abs(p.speed1);
    if (miss < kOpen + 0.1) miss += 360 / std::abs(p.speed1);
    bool withMiss = miss < p.hits[0] - 0.2;
    if (withMiss) s << miss << " tap ButtonYellow\n";
    for (int i = 0; i < 3; ++i) s << p.hits[static_cast<size_t>(i)] << " tap " << kButtons[i] << "\n";
    double done = p.hits[2] + 0.1;
    shot(s, p.hits[1] + 0.2, std::string("distributor_play_") + c.name);
    shot(s, done + 0.7, std::string("distributor_done_") + c.name);
    s << done + 0.1 << " tap ButtonWhite\n" << done + 0.2 << " tap ButtonYellow\n";
    HubRun run = playHub(c.id, s.str(), {p.hits[0] - 0.05, done}, done + 0.8);
    ASSERT_EQ(run.exitCode, 0) << run.log;

    EXPECT_EQ(testsupport::textAt(run.dumps[0], "NameGame"), c.title);
    EXPECT_EQ(sounds(run.dumps[0], "wrongInput"), withMiss ? 1 : 0);
    EXPECT_EQ(testsupport::textAt(run.dumps[1], "NameGame"), c.completed);
    EXPECT_EQ(sounds(run.dumps[1], "rightInput"), 2);
    EXPECT_EQ(sounds(run.dumps[1], "choreDone"), 1);
    EXPECT_EQ(adRequests(run.dumps[1]), 1);
    EXPECT_EQ(adRequests(run.last), 1);
    EXPECT_EQ(sounds(run.last, "wrongInput"), withMiss ? 1 : 0) << "presses after completion are ignored";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DistributorE2E,
    ::testing::Values(LangCase{"Russian", "РУССКИЙ", "задание выполнено!", "Калибровка распределителя"},
                      LangCase{"English", "ENGLISH", "task completed!", "Calibrate distributor"},
                      LangCase{"Spanish", "ESPAÑOL", "¡tarea terminada!", "Calibrar distribuidor"}),
    [](const auto& i) { return std::string(i.param.name); });

// A miss on dial 2 hides the lit connector and puts the player back on dial 1: pressing
// dial 2's button then does nothing, and dial 1's is the one that answers.
TEST(DistributorE2EMiss, AMissOnDialTwoGoesBackToDialOne) {
    std::vector<double> hits{nextHit({})};
    double second = nextHit(hits);
    std::ostringstream s;
    s << kOpen << " tap OpenCalibrateDisributor\n" << hits[0] << " tap ButtonYellow\n";
    double miss = hits[0] + 0.25;  // dial 2 is far from its zone so soon after it starts
    if (std::abs(miss - second) < 0.3) miss = second + 0.6;
    s << miss << " tap ButtonBlue\n" << miss + 0.2 << " tap ButtonBlue\n";
    HubRun run = playHub("ENGLISH", s.str(), {miss + 0.1}, miss + 0.5);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(sounds(run.dumps[0], "rightInput"), 1);
    EXPECT_EQ(sounds(run.dumps[0], "wrongInput"), 1);
    EXPECT_EQ(sounds(run.last, "wrongInput"), 1) << "dial 2's button is no longer pressable";
    EXPECT_EQ(testsupport::textAt(run.last, "NameGame"), "Calibrate distributor");
}

// Which dial is live is plain to see: its row framed, its zone lit and its marker red or
// green; a dial that waits (or was stopped by a miss) is dimmed with a grey zone and marker,
// whatever its marker showed when it stopped; a calibrated dial's marker stays green.
std::vector<float> colourOf(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* o = testsupport::object(dump, name);
    if (!o || !o->contains("color")) return {};
    return (*o)["color"].get<std::vector<float>>();
}
bool activeIn(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* o = testsupport::object(dump, name);
    return o && (*o)["active"] == true;
}
bool green(const std::vector<float>& c) { return c.size() == 4 && c[1] > 0.8f && c[0] < 0.5f && c[3] > 0.9f; }
bool grey(const std::vector<float>& c) {
    return c.size() == 4 && std::abs(c[0] - c[1]) < 0.12f && std::abs(c[1] - c[2]) < 0.12f;
}

TEST(DistributorE2ELook, OnlyTheLiveDialLooksLive) {
    std::vector<double> hits{nextHit({})};
    double second = nextHit(hits);
    // Dial 2's button pressed a moment after its marker has passed its zone: a miss.
    double miss = second + 0.2;
    std::ostringstream s;
    s << kOpen << " tap OpenCalibrateDisributor\n" << hits[0] << " tap ButtonYellow\n" << miss << " tap ButtonBlue\n";
    shot(s, hits[0] + 0.15, "distributor_look_dial2");
    shot(s, miss + 0.15, "distributor_look_after_miss");
    HubRun run = playHub("ENGLISH", s.str(), {kOpen + 0.3, hits[0] + 0.1, miss + 0.1}, miss + 0.3);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 3u);
    const auto& opened = run.dumps[0];
    const auto& onDial2 = run.dumps[1];
    const auto& missed = run.dumps[2];
    ASSERT_EQ(sounds(missed, "rightInput"), 1);
    ASSERT_EQ(sounds(missed, "wrongInput"), 1);

    // Dial 1 live: framed, its zone lit; dials 2 and 3 wait, alike and grey.
    EXPECT_TRUE(activeIn(opened, "DialLive1"));
    EXPECT_FALSE(activeIn(opened, "DialLive2"));
    EXPECT_FALSE(activeIn(opened, "DialLive3"));
    EXPECT_TRUE(green(colourOf(opened, "Target1")));
    EXPECT_TRUE(grey(colourOf(opened, "Target2")));
    EXPECT_EQ(colourOf(opened, "Target2"), colourOf(opened, "Target3"));
    EXPECT_TRUE(grey(colourOf(opened, "Marker2")));
    EXPECT_NE(colourOf(opened, "Circle1"), colourOf(opened, "Circle2"));

    // Dial 1 calibrated (green marker), dial 2 live.
    EXPECT_FALSE(activeIn(onDial2, "DialLive1"));
    EXPECT_TRUE(activeIn(onDial2, "DialLive2"));
    EXPECT_TRUE(green(colourOf(onDial2, "Marker1")));
    EXPECT_TRUE(green(colourOf(onDial2, "Target2")));
    EXPECT_TRUE(grey(colourOf(onDial2, "Target3")));

    // After the miss: back on dial 1; the stopped dial 2 shows nothing green.
    EXPECT_TRUE(activeIn(missed, "DialLive1"));
    EXPECT_FALSE(activeIn(missed, "DialLive2"));
    EXPECT_TRUE(grey(colourOf(missed, "Marker2")));
    EXPECT_FALSE(green(colourOf(missed, "Marker2")));
    EXPECT_TRUE(grey(colourOf(missed, "Target2")));
    EXPECT_TRUE(green(colourOf(missed, "Target1")));
}

}  // namespace
