// A board never left without a move: the move search, the reshuffle of a stranded board,
// the hint after a pause, and a drag from a tile onto its neighbour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "match3/board_moves.h"
#include "match3_fixture.h"

namespace {

using m3test::Board;
using match3::moves::Colours;
using Mode = match3::Match3Control::Mode;
namespace moves = match3::moves;

Colours fromRows(const std::vector<std::string>& rows) {
    Colours c(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.cell(x, y) = rows[y][x] == '.' ? -1 : rows[y][x] - 'A';
    return c;
}

// Every row is the one above shifted by two: no run, and no swap makes one.
std::vector<std::string> strandedRows(int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string r;
        for (int x = 0; x < w; ++x) r += char('A' + (x + 2 * y) % 5);
        rows.push_back(r);
    }
    return rows;
}

// The same with one tile changed: a single swap (the D at 3,0 with the A below it) matches.
std::vector<std::string> oneMoveRows() {
    auto rows = strandedRows(7, 10);
    rows[0] = "ABCDAAB";
    return rows;
}

TEST(MoveSearch, FindsTheSwapsThatMakeARunThroughASwappedTile) {
    EXPECT_EQ(moves::countMatchingSwaps(fromRows(strandedRows(7, 10))), 0);
    Colours one = fromRows(oneMoveRows());
    ASSERT_FALSE(moves::hasRun(one));
    ASSERT_EQ(moves::countMatchingSwaps(one), 1);
    auto s = moves::findMatchingSwap(one);
    ASSERT_TRUE(s);
    EXPECT_EQ((std::array{s->ax, s->ay, s->bx, s->by}), (std::array{3, 0, 3, 1}));
    // A run made in the middle (x-1, x+1) counts as well as one at either end, in both axes.
    EXPECT_TRUE(moves::swapMatches(fromRows({"ABA", "CAC"}), {1, 0, 1, 1}));
    EXPECT_TRUE(moves::swapMatches(fromRows({"AB", "CA", "AC"}), {0, 1, 1, 1}));
    EXPECT_FALSE(moves::swapMatches(fromRows({"AAB", "CDE"}), {0, 0, 1, 0}));  // equal colours change nothing
    EXPECT_FALSE(moves::swapMatches(fromRows({"A.A", "CAC"}), {1, 0, 1, 1}));  // an empty cell matches nothing
}

TEST(MoveSearch, AShuffleKeepsTheColoursAndLeavesAMoveAndNoRun) {
    Colours c = fromRows(strandedRows(7, 10));
    std::vector<int> before = c.id;
    uint32_t state = 12345;
    ASSERT_TRUE(moves::shuffle(c, 5, [&](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }));
    EXPECT_FALSE(moves::hasRun(c));
    EXPECT_GE(moves::countMatchingSwaps(c), 1);
    std::sort(before.begin(), before.end());
    std::vector<int> after = c.id;
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    // A board with room for no move at all is left as it was.
    Colours tiny = fromRows({"AB"});
    EXPECT_FALSE(moves::shuffle(tiny, 5, [](int) { return 0; }));
    EXPECT_EQ(tiny.id, (std::vector<int>{0, 1}));
}

class Moves : public Board {
protected:
    void buildStrandable(Mode mode = Mode::MatchOnly) {
        build(7, 10, 5, mode, 1, [](match3::Match3Control& c) { c.shuffleRes = m3test::clip("shuffleRes"); });
        settle();
        pf::events::clear();
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> r;
        for (int y = 0; y < board->gridHeight; ++y) r.push_back(row(y));
        return r;
    }
    // A refused swap of two tiles that make nothing: the board comes back to rest.
    void refusedSwap(int x, int y) {
        tap(x, y);
        tap(x + 1, y);
        ASSERT_TRUE(board->isMode());
        ASSERT_TRUE(settle());
    }
};

TEST_F(Moves, AStrandedBoardReshufflesItsOwnTilesIntoOneWithAMoveAndNoRun) {
    buildStrandable();
    paint(strandedRows(7, 10));
    std::vector<match3::Match3Node*> pool = board->nodeArray();
    std::vector<pf::Vec2> where;
    for (auto* n : pool) where.push_back(n->gameObject().position().xy());
    std::vector<int> colours;
    for (auto* n : pool) colours.push_back(n->id());

    refusedSwap(0, 0);  // the board rests again with no move left

    EXPECT_EQ(board->shuffles(), 1);
    EXPECT_EQ(sounds("shuffleRes"), 1);
    Colours now = board->colours();
    EXPECT_FALSE(moves::hasRun(now));
    EXPECT_GE(moves::countMatchingSwaps(now), 1);
    // The same 70 tiles, names and places kept, only their colours reordered.
    ASSERT_EQ(board->nodeArray(), pool);
    std::vector<int> after;
    for (size_t i = 0; i < pool.size(); ++i) {
        EXPECT_EQ(pool[i]->gameObject().name, "Node-" + std::to_string(i));
        EXPECT_EQ(pool[i]->gameObject().position().xy(), where[i]);
        EXPECT_TRUE(pool[i]->gameObject().activeSelf());
        after.push_back(pool[i]->id());
    }
    std::sort(colours.begin(), colours.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, colours);
    EXPECT_EQ(board->score, 0);  // nothing cleared

    // Once the tiles have turned the board takes taps again, and the move it was given works.
    ASSERT_TRUE(settle());
    auto s = moves::findMatchingSwap(board->colours());
    ASSERT_TRUE(s);
    tap(s->ax, s->ay);
    tap(s->bx, s->by);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("trueRes"), 1);
    EXPECT_GE(sounds("destroyRes"), 3);
}

TEST_F(Moves, ABoardWithOneMoveIsNeverReshuffled) {
    buildStrandable();
    paint(oneMoveRows());
    const auto before = rows();
    refusedSwap(0, 5);
    refusedSwap(2, 8);
    frames(60 * 8);  // a long pause, the hint comes and stays
    EXPECT_EQ(board->shuffles(), 0);
    EXPECT_EQ(sounds("shuffleRes"), 0);
    EXPECT_EQ(rows(), before);
}

TEST_F(Moves, FreeMoveNeedsNoReshuffleButTheMatchOnlyRuleGetsOneAtOnce) {
    buildStrandable(Mode::FreeMove);
    paint(strandedRows(7, 10));
    tap(0, 0);
    tap(0, 1);  // accepted: every swap is, under these rules
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->shuffles(), 0);
    board->mode = Mode::MatchOnly;  // the rule toggle
    frame();
    EXPECT_EQ(board->shuffles(), 1);
}

TEST_F(Moves, AfterFiveQuietSecondsTheHintNamesASwapThatMatchesUntilTheNextTouch) {
    buildStrandable();
    paint(oneMoveRows());
    frames(60 * 4);
    EXPECT_FALSE(board->hint());
    frames(60 * 1 + 2);
    auto h = board->hint();
    ASSERT_TRUE(h);
    EXPECT_EQ((std::array{h->ax, h->ay, h->bx, h->by}), (std::array{3, 0, 3, 1}));
    EXPECT_TRUE(node(3, 0)->hinted());
    EXPECT_TRUE(node(3, 1)->hinted());
    int hinted = 0;
    for (auto* n : board->nodeArray()) hinted += n->hinted();
    EXPECT_EQ(hinted, 2);

    tap(6, 9);  // any touch puts it away, and the wait starts again
    EXPECT_FALSE(board->hint());
    EXPECT_FALSE(node(3, 0)->hinted());
    frames(60 * 4);
    EXPECT_FALSE(board->hint());

    // Played as the hint says, the swap is accepted and clears a run.
    frames(62);
    ASSERT_TRUE(board->hint());
    tap(h->ax, h->ay);  // moves the selection made by the touch above
    tap(h->bx, h->by);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("trueRes"), 1);
    EXPECT_GE(sounds("destroyRes"), 3);
}

// A drag: pressed on one tile, the finger slides onto a neighbour and lifts there.
class Drag : public Moves {
protected:
    void drag(int ax, int ay, int bx, int by, int steps = 6) {
        pf::Vec2 a = camera->worldToScreenPoint({board->position(ax, ay), 0});
        pf::Vec2 b = camera->worldToScreenPoint({board->position(bx, by), 0});
        pf::Input::pointerDown(0, a);
        frame();
        for (int i = 1; i <= steps; ++i) {
            pf::Input::pointerMove(0, a + (b - a) * (static_cast<float>(i) / steps));
            frame();
        }
        pf::Input::pointerUp(0, b);
        frame();
    }
};

TEST_F(Drag, ADragOntoANeighbourSwapsAsTwoTapsWould) {
    buildStrandable();
    paint(oneMoveRows());
    drag(3, 0, 3, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("trueRes"), 1);
    EXPECT_GE(sounds("destroyRes"), 3);
}

TEST_F(Drag, ADragThatMakesNothingIsRefusedAndTheTilesReturn) {
    buildStrandable();
    paint(oneMoveRows());
    const std::string row5 = row(5);
    drag(1, 5, 2, 5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("falseRes"), 2);
    EXPECT_EQ(row(5), row5);
}

TEST_F(Drag, ADragToATileThatIsNoNeighbourLeavesTheFirstSelected) {
    buildStrandable();
    paint(oneMoveRows());
    drag(1, 5, 3, 7);  // diagonal, two cells away: passes no neighbour's centre
    EXPECT_EQ(board->current(), node(1, 5));
    EXPECT_FALSE(board->isMode());
    // Tap-then-tap still goes on from there: a neighbour tapped now swaps.
    tap(1, 6);
    EXPECT_TRUE(board->isMode());
}

}  // namespace
