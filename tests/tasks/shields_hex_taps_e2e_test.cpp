// The shields on the real binary, tapped near the edges of each hexagon cell. The cells'
// rectangles overlap their neighbours' (the ring sits close round the centre), so a tap goes
// to the cell whose drawn hexagon holds it, never to a neighbour and never to nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hub_e2e_support.h"

namespace {

using namespace taskstest;

constexpr int kCells = 7;
constexpr double kOpenAt = 0.3, kFirstTapAt = 0.8;

// The cells' sounds (a primed cell; the last one completes the chore) heard in [from, to).
int primedBetween(const nlohmann::json& dump, double from, double to) {
    int n = 0;
    for (auto& e : dump["events"]) {
        if (e.value("kind", "") != "sound") continue;
        std::string clip = e.value("clip", "");
        double t = e.value("t", -1.0);
        if ((clip == "rightInput" || clip == "choreDone") && t >= from && t < to) ++n;
    }
    return n;
}

std::string open() {
    std::ostringstream s;
    s << kOpenAt << " down OpenPrimeShileds\n" << kOpenAt << " up\n";
    return s.str();
}

std::string press(double t, double x, double y) {
    std::ostringstream s;
    s << t << " down " << x << " " << y << "\n" << t << " up\n";  // pressed and lifted in one frame
    return s.str();
}

struct Cell {
    double x = 0, y = 0, w = 0, h = 0;
};

// The cells' rectangles, and which are red: each centre tapped once, a sound for each red.
struct Board {
    std::vector<Cell> cells;
    std::vector<bool> red;
};

const Board& board() {
    static const Board b = [] {
        Board out;
        std::string s = open();
        HubRun probe = playHub(app::kEnglish, s, {0.7}, 0.75);
        EXPECT_EQ(probe.exitCode, 0) << probe.log;
        for (int i = 0; i < kCells; ++i) {
            auto* o = testsupport::object(probe.dumps[0], "Shileds" + std::to_string(i));
            if (!o || !o->contains("rect")) {
                ADD_FAILURE() << "no cell " << i;
                return out;
            }
            auto& r = (*o)["rect"];
            out.cells.push_back({r[0].get<double>() + r[2].get<double>() / 2,
                                 r[1].get<double>() + r[3].get<double>() / 2, r[2].get<double>(), r[3].get<double>()});
        }
        for (int i = 0; i < kCells; ++i) s += press(kFirstTapAt + 0.2 * i, out.cells[i].x, out.cells[i].y);
        HubRun run = playHub(app::kEnglish, s, {}, kFirstTapAt + 0.2 * kCells + 0.2);
        EXPECT_EQ(run.exitCode, 0) << run.log;
        for (int i = 0; i < kCells; ++i)
            out.red.push_back(primedBetween(run.last, kFirstTapAt + 0.2 * i - 0.01, kFirstTapAt + 0.2 * i + 0.19) == 1);
        return out;
    }();
    return b;
}

class ShieldHexTaps : public ::testing::TestWithParam<int> {};

TEST_P(ShieldHexTaps, TapsNearTheEdgesInsideAHexagonGoToThatCell) {
    const Board& b = board();
    ASSERT_EQ(b.cells.size(), size_t(kCells));
    ASSERT_EQ(b.red.size(), size_t(kCells));
    const int i = GetParam();
    const Cell& c = b.cells[i];
    // The drawn hexagon: corner to corner 156 of the cell's 160, edge to edge 135 of 140.
    double rx = c.w * 156 / 160 / 2, ry = c.h * 135.1 / 140 / 2;
    const double corners[6][2] = {{rx, 0}, {rx / 2, ry}, {-rx / 2, ry}, {-rx, 0}, {-rx / 2, -ry}, {rx / 2, -ry}};
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 6; ++k) {
        // Towards each corner and each edge's middle, a tenth of the way in from the outline.
        const double* a = corners[k];
        const double* b = corners[(k + 1) % 6];
        points.push_back({c.x + 0.9 * a[0], c.y + 0.9 * a[1]});
        points.push_back({c.x + 0.9 * (a[0] + b[0]) / 2, c.y + 0.9 * (a[1] + b[1]) / 2});
    }
    std::string s = open();
    double t = kFirstTapAt;
    for (auto& [x, y] : points) {
        s += press(t, x, y);
        t += 0.1;
    }
    double edgesEnd = t;
    s += press(t + 0.1, c.x, c.y);  // then the centre: a cell already primed stays silent
    std::ostringstream tag;
    tag << "shields_hex_" << i;
    std::ostringstream shots;
    shot(shots, edgesEnd, tag.str());
    HubRun run = playHub(app::kEnglish, s + shots.str(), {}, t + 0.4);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(primedBetween(run.last, kFirstTapAt - 0.01, edgesEnd), b.red[i] ? 1 : 0)
        << "taps near the edges of cell " << i << " primed " << (b.red[i] ? "another cell" : "a neighbour");
    EXPECT_EQ(primedBetween(run.last, edgesEnd, t + 1), 0) << "a tap near the edges of cell " << i << " was swallowed";
}

INSTANTIATE_TEST_SUITE_P(Cells, ShieldHexTaps, ::testing::Range(0, kCells),
                         [](const auto& info) { return "Cell" + std::to_string(info.param); });

}  // namespace
