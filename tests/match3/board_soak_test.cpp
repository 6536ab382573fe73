// Thousands of random taps over simulated minutes on the full 7 x 10 board: the pool keeps
// exactly one tile per cell, the board always comes back to rest with every cell filled,
// and tiles never pile into one another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "match3_fixture.h"

namespace {

using m3test::Board;
using Mode = match3::Match3Control::Mode;

class Soak : public Board, public testing::WithParamInterface<Mode> {
protected:
    // Everything that must hold on any frame.
    void checkFrame() {
        const int w = board->gridWidth, h = board->gridHeight;
        ASSERT_EQ(board->nodeArray().size(), size_t(w * h));
        std::set<match3::Match3Node*> seen;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (auto* n = board->grid()[x][y]) {
                    ASSERT_TRUE(n->gameObject().activeSelf())
                        << "an inactive tile left on the board at " << x << "," << y;
                    ASSERT_TRUE(seen.insert(n).second) << "a tile in two cells";
                }
        if (board->last()) return;  // a swap passes two tiles through each other
        // In each column the tiles keep a whole cell apart: a tile falls only into a free cell.
        for (int x = 0; x < w; ++x) {
            std::vector<float> ys;
            for (auto* n : board->nodeArray())
                if (n->gameObject().activeSelf() &&
                    std::abs(n->gameObject().position().x - board->position(x, 0).x) < 0.01f)
                    ys.push_back(n->gameObject().position().y);
            std::sort(ys.begin(), ys.end());
            for (size_t i = 1; i < ys.size(); ++i) ASSERT_GE(ys[i] - ys[i - 1], 1 - 1e-3f) << "column " << x;
        }
    }
    void checkRest() {
        const int w = board->gridWidth, h = board->gridHeight;
        ASSERT_EQ(activeTiles(), w * h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                auto* n = board->grid()[x][y];
                ASSERT_NE(n, nullptr) << "empty cell at rest " << x << "," << y;
                ASSERT_EQ(n->x(), x);
                ASSERT_EQ(n->y(), y);
                ASSERT_EQ(n->gameObject().position().xy(), board->position(x, y));
            }
    }
};

TEST_P(Soak, RandomTapsOverMinutesNeverLoseATileOrStall) {
    build(7, 10, 6, GetParam(), 2024);
    std::mt19937 rng(7);
    // CREW_MATCH3_SOAK_TAPS=50000 plays a much longer session by hand; CI keeps it short.
    const char* more = std::getenv("CREW_MATCH3_SOAK_TAPS");
    const int taps = more ? std::max(1, std::atoi(more)) : 2000;
    int restFrames = 0, longestBusy = 0, busy = 0, rests = 0;
    long score = 0;
    for (int t = 0; t < taps; ++t) {
        // Mostly a neighbour of the selection (a swap), sometimes anywhere, sometimes beside the board.
        int kind = rng() % 10;
        if (kind == 0) {
            tapWorld({4.2f, float(rng() % 9) - 4.f});
        } else if (kind < 7 && board->current()) {
            const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            int d = rng() % 4;
            int x = std::clamp(board->current()->x() + dx[d], 0, 6),
                y = std::clamp(board->current()->y() + dy[d], 0, 9);
            tap(x, y);
        } else {
            tap(rng() % 7, rng() % 10);
        }
        // A few frames between taps, now and then long enough for the board to settle.
        int wait = rng() % 5 == 0 ? 20 : 2;
        for (int f = 0; f < wait; ++f) {
            checkFrame();
            if (HasFatalFailure()) return;
            if (board->atRest()) {
                busy = 0;
                ++restFrames;
            } else {
                longestBusy = std::max(longestBusy, ++busy);
            }
            frame();
        }
        if (board->atRest()) {
            ++rests;
            checkRest();
            if (HasFatalFailure()) return;
        }
        ASSERT_GE(static_cast<long>(board->score), score) << "the score only grows";
        score = static_cast<long>(board->score);
    }
    // The last swap settles too.
    ASSERT_TRUE(settle(60 * 60));
    checkRest();
    EXPECT_GT(rests, 100);
    EXPECT_GT(board->score, 0);
    // A cascade of clears takes seconds, never a minute.
    EXPECT_LT(longestBusy, 60 * 60) << "frames without rest";
    EXPECT_GT(engine.time().time, 120.0) << "simulated minutes";
}
INSTANTIATE_TEST_SUITE_P(Board, Soak, testing::Values(Mode::MatchOnly, Mode::FreeMove), [](const auto& i) {
    return std::string(i.param == Mode::MatchOnly ? "MatchOnly" : "FreeMove");
});

}  // namespace
