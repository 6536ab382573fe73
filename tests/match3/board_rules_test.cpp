// The board's rules played tap by tap on a board built in a bare engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "match3_fixture.h"
#include "platform/ui/text.h"

namespace {

using m3test::Board;
using Mode = match3::Match3Control::Mode;

TEST_F(Board, CreationNamesPlacesAndPoolsTheTilesRowByRowFromTheTop) {
    build(7, 10);
    const auto& pool = board->nodeArray();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 7; ++x) {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            auto* n = node(x, y);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->gameObject().name, "Node-" + std::to_string(y * 7 + x));
            EXPECT_EQ(pool[y * 7 + x], n);
            EXPECT_EQ(n->x(), x);
            EXPECT_EQ(n->y(), y);
            EXPECT_FALSE(n->ready());
            EXPECT_TRUE(n->gameObject().activeSelf());
            EXPECT_FALSE(n->highlight->activeSelf());
            pf::Vec2 want{x + 0.5f - 3.5f, 5 - (y + 0.5f)};
            EXPECT_FLOAT_EQ(n->gameObject().position().x, want.x);
            EXPECT_FLOAT_EQ(n->gameObject().position().y, want.y);
            EXPECT_EQ(board->position(x, y), n->gameObject().position().xy());
            EXPECT_EQ(n->gameObject().parent(), &board->gameObject());
            EXPECT_GE(n->id(), 0);
            EXPECT_LT(n->id(), 6);
        }
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(board->current(), nullptr);
}

// The colouring draws one colour per cell; the counter of repeats (carried across rows and
// never reset by another colour) shifts the colour of the draw that brings it to three.
class Colouring : public Board, public testing::WithParamInterface<uint64_t> {};

TEST_P(Colouring, ShiftsTheColourOfEveryThirdRepeat) {
    const uint64_t seed = GetParam();
    pf::Random::seed(seed);
    std::vector<int> want;
    int repeat = 0, previous = -1, shifted = 0;
    for (int i = 0; i < 70; ++i) {
        int c = pf::Random::Range(0, 3);
        if (c == previous) ++repeat;
        if (repeat >= 3) {
            repeat = 0;
            c = c + 1 < 2 ? c + 1 : c - 1;
            ++shifted;
        }
        previous = c;
        want.push_back(c);
    }
    ASSERT_GT(shifted, 0) << "a seed that exercises the shift";
    build(7, 10, 3, Mode::MatchOnly, seed);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(board->nodeArray()[i]->id(), want[i]) << "tile " << i;
}
INSTANTIATE_TEST_SUITE_P(Board, Colouring, testing::Values(1u, 2u, 3u, 42u),
                         [](const auto& i) { return "Seed" + std::to_string(i.param); });

TEST_F(Board, TooFewColoursAreReplacedWithALogLine) {
    build(5, 6, 2);
    EXPECT_TRUE(pf::log::contains("at least 3 are needed"));
    EXPECT_GE(board->color.size(), 3u);
    for (auto* n : board->nodeArray()) EXPECT_LT(n->id(), static_cast<int>(board->color.size()));
}

// Rows found by one pass: a run of three or more is taken whole; a run that starts where
// another of the same line ends is left for a later scan.
struct ScanCase {
    const char* name;
    std::string rowText;
    std::string collected;  // 'x' under each tile of the row in lines()
};
class RowScan : public Board, public testing::WithParamInterface<ScanCase> {};

TEST_P(RowScan, CollectsTheRunsOfOnePass) {
    build(7, 5);
    paintNoRuns();
    paint({GetParam().rowText});
    board->IsLine();
    std::string got;
    for (int x = 0; x < 7; ++x) got += std::count(board->lines().begin(), board->lines().end(), node(x, 0)) ? 'x' : '.';
    EXPECT_EQ(got, GetParam().collected);
}
INSTANTIATE_TEST_SUITE_P(Board, RowScan,
                         testing::Values(ScanCase{"ThreeThenThreeThenOne", "AAABBBC", "xxx...."},
                                         ScanCase{"FourInTheMiddle", "BCAAAAD", "..xxxx."},
                                         ScanCase{"SevenInARow", "CCCCCCC", "xxxxxxx"},
                                         ScanCase{"RunAfterAGap", "AAAEBBB", "xxx.xxx"},
                                         ScanCase{"TwoOnly", "AABBEEA", "......."},
                                         ScanCase{"RunAtTheRightEdge", "EDBCCCC", "...xxxx"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Board, ColumnsAreScannedLikeRowsAndACrossingTileIsListedTwice) {
    build(5, 6);
    paintNoRuns();
    // A T: three across the top, the middle one going down three.
    paint({"FFF..", ".F...", ".F..."});
    ASSERT_TRUE(board->IsLine());
    EXPECT_EQ(board->lines().size(), 6u);
    EXPECT_EQ(std::count(board->lines().begin(), board->lines().end(), node(1, 0)), 2);
}

TEST_F(Board, TappingATileSelectsItAndMarksItsFourNeighbours) {
    build(5, 6);
    paintNoRuns();
    tap(2, 2);
    ASSERT_EQ(board->current(), node(2, 2));
    EXPECT_TRUE(node(2, 2)->highlight->activeSelf());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x) {
            bool neighbour = std::abs(x - 2) + std::abs(y - 2) == 1;
            EXPECT_EQ(node(x, y)->ready(), neighbour) << x << "," << y;
        }
    // A corner tile marks only the neighbours on the board.
    tap(0, 0);
    EXPECT_EQ(board->current(), node(0, 0));
    EXPECT_FALSE(node(2, 2)->highlight->activeSelf());
    EXPECT_TRUE(node(0, 0)->highlight->activeSelf());
    int ready = 0;
    for (auto* n : board->nodeArray()) ready += n->ready();
    EXPECT_EQ(ready, 2);
    EXPECT_TRUE(node(1, 0)->ready());
    EXPECT_TRUE(node(0, 1)->ready());
}

TEST_F(Board, TappingTheSelectedTileAgainKeepsItSelected) {
    build(5, 6);
    paintNoRuns();
    tap(1, 3);
    tap(1, 3);
    EXPECT_EQ(board->current(), node(1, 3));
    EXPECT_EQ(board->last(), nullptr);
    EXPECT_TRUE(node(1, 3)->highlight->activeSelf());
    EXPECT_TRUE(node(1, 2)->ready());
    EXPECT_TRUE(node(0, 3)->ready());
    EXPECT_FALSE(board->isMode());
    // Still the selected tile: its neighbour starts a swap.
    tap(2, 3);
    EXPECT_TRUE(board->isMode());
    EXPECT_EQ(board->last(), node(2, 3));
}

TEST_F(Board, ATapOnEmptySpaceDoesNothing) {
    build(5, 6);
    paintNoRuns();
    tapWorld({3.4f, 0});  // beside the board
    EXPECT_EQ(board->current(), nullptr);
    tap(2, 2);
    tapWorld({0, 4.5f});  // above it
    EXPECT_EQ(board->current(), node(2, 2));
    EXPECT_FALSE(board->isMode());
}

TEST_F(Board, ARefusedSwapSoundsTwiceReturnsAndItsScanStillClearsOtherRuns) {
    build(5, 6);
    paintNoRuns();
    paint({".....", ".....", ".....", ".....", ".....", "CCC.."});  // a run far from the swap
    std::string row0 = row(0);
    auto* a = node(0, 0);
    auto* b = node(1, 0);
    tap(0, 0);
    tap(1, 0);
    ASSERT_TRUE(board->isMode());
    // Halfway: the two tiles are on their way, nothing is scanned yet.
    frames(5);
    EXPECT_FALSE(board->isLines());
    ASSERT_TRUE(untilFirstClear());
    EXPECT_EQ(sounds("falseRes"), 2);
    EXPECT_EQ(sounds("trueRes"), 0);
    EXPECT_EQ(a->x(), 0);  // back in their own cells
    EXPECT_EQ(b->x(), 1);
    EXPECT_EQ(a->gameObject().position().xy(), board->position(0, 0));
    EXPECT_EQ(b->gameObject().position().xy(), board->position(1, 0));
    EXPECT_EQ(row(0), row0);
    EXPECT_EQ(sounds("destroyRes"), 3);
    EXPECT_EQ(node(0, 5), nullptr);  // the bottom run is gone, its cells free
    EXPECT_EQ(node(1, 5), nullptr);
    EXPECT_EQ(node(2, 5), nullptr);
    EXPECT_GE(board->score, 6);
    EXPECT_LE(board->score, 12);
    EXPECT_TRUE(settle());
}

// A fresh board's runs wait for the first completed swap, accepted or refused.
class FirstSwap : public Board, public testing::WithParamInterface<Mode> {};

TEST_P(FirstSwap, ClearsAndScoresTheFreshBoardsRuns) {
    build(5, 6, 6, GetParam());
    paintNoRuns();
    paint({".....", ".....", "DDDDE", ".....", ".....", "....."});
    frames(120);  // left alone, nothing clears
    EXPECT_FALSE(board->isLines());
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(sounds("destroyRes"), 0);
    tap(0, 5);
    tap(1, 5);  // a swap that makes no run of its own
    ASSERT_TRUE(untilFirstClear());
    EXPECT_EQ(sounds("destroyRes"), 4);
    EXPECT_GE(board->score, 8);
    EXPECT_LE(board->score, 16);
    EXPECT_EQ(sounds("falseRes"), GetParam() == Mode::MatchOnly ? 2 : 0);
    if (GetParam() == Mode::FreeMove) {
        EXPECT_EQ(node(1, 5)->id(), 0);  // the swap stayed: A and B changed places
        EXPECT_EQ(node(0, 5)->id(), 1);
    }
    EXPECT_TRUE(settle());
    EXPECT_EQ(std::lround(board->score), static_cast<long>(board->score));
}
INSTANTIATE_TEST_SUITE_P(Board, FirstSwap, testing::Values(Mode::MatchOnly, Mode::FreeMove), [](const auto& i) {
    return std::string(i.param == Mode::MatchOnly ? "MatchOnly" : "FreeMove");
});

// Which of the two swapped tiles makes the run decides the sounds of an accepted swap.
struct SwapSoundCase {
    const char* name;
    std::vector<std::string> rows;  // over the run-free board; then (1,1) is swapped with (2,1)
    std::vector<std::string> sounds;
};
class SwapSounds : public Board, public testing::WithParamInterface<SwapSoundCase> {};

TEST_P(SwapSounds, AnAcceptedSwapSoundsTrueResOnce) {
    build(5, 6);
    paintNoRuns();
    paint(GetParam().rows);
    ASSERT_FALSE(board->IsLine()) << "the set-up has no run";
    tap(1, 1);
    tap(2, 1);
    ASSERT_TRUE(untilFirstClear());
    std::vector<std::string> swapSounds;
    for (auto& s : soundOrder())
        if (s != "destroyRes") swapSounds.push_back(s);
    EXPECT_EQ(swapSounds, GetParam().sounds);
}
INSTANTIATE_TEST_SUITE_P(
    Board, SwapSounds,
    testing::Values(
        // The selected tile lands in F F F on row 1.
        SwapSoundCase{"SelectedTileMakesTheRun", {".....", ".F.FF"}, {"trueRes"}},
        // Only its partner makes one, down column 1: the selected tile's miss sounds first.
        SwapSoundCase{"OnlyThePartnerMakesTheRun", {".....", "..F..", ".F...", ".F..."}, {"falseRes", "trueRes"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Board, AFreeMoveSwapMakesNoSwapSound) {
    build(5, 6, 6, Mode::FreeMove);
    paintNoRuns();
    paint({".....", ".F.FF"});
    tap(1, 1);
    tap(2, 1);
    ASSERT_TRUE(untilFirstClear());
    EXPECT_EQ(sounds("trueRes") + sounds("falseRes"), 0);
    EXPECT_EQ(sounds("destroyRes"), 3);
}

TEST_F(Board, AnLOfFiveScoresItsCornerTwiceWithSixClearSounds) {
    build(5, 6);
    paintNoRuns();
    // After the swap of (2,3) and (2,4): a row of three at y=3 and a column of three down
    // from (2,3): the tile at (2,3) is in both.
    paint({".....", "..F..", "..F..", "FFA..", "..F.."});
    board->IsLine();
    ASSERT_TRUE(board->lines().empty());
    tap(2, 3);
    tap(2, 4);
    ASSERT_TRUE(untilFirstClear());
    EXPECT_EQ(sounds("destroyRes"), 6);
    EXPECT_EQ(sounds("trueRes"), 1);
    // Six awards of 2, 3 or 4 each.
    EXPECT_GE(board->score, 12);
    EXPECT_LE(board->score, 24);
    EXPECT_EQ(activeTiles(), 30 - 5);
    EXPECT_TRUE(settle());
}

TEST_F(Board, AFoundRunClearsOnTheFirstFrameAfterMoreThanTheTimeout) {
    build(5, 6);
    paintNoRuns();
    paint({".....", ".....", ".....", ".....", ".....", "CCC.."});
    tap(0, 0);
    tap(0, 1);
    while (!board->isLines()) {
        frame(0.25f);  // exact in binary: the sums land on 0.5 exactly
        ASSERT_LT(engine.time().time, 10);
    }
    frame(0.25f);
    EXPECT_FLOAT_EQ(board->timeout(), 0.25f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(board->timeout(), 0.5f);
    EXPECT_TRUE(board->isLines()) << "0.5 s is not more than 0.5 s";
    EXPECT_EQ(sounds("destroyRes"), 0);
    frame(0.25f);
    EXPECT_FALSE(board->isLines());
    EXPECT_TRUE(board->isMove());
    EXPECT_EQ(sounds("destroyRes"), 3);
}

TEST_F(Board, TapsAreIgnoredWhileTilesMove) {
    build(5, 6);
    paintNoRuns();
    paint({".....", ".....", ".....", ".....", ".....", "CCC.."});
    tap(0, 0);
    tap(0, 1);
    // During the swap.
    tap(4, 4);
    tap(3, 4);
    EXPECT_EQ(board->current(), node(0, 0));
    EXPECT_NE(board->last(), nullptr);
    // During the clear's wait.
    while (!board->isLines()) frame();
    tap(4, 4);
    EXPECT_EQ(board->current(), nullptr);
    // During the fall.
    while (!board->isMove()) frame();
    tap(4, 4);
    EXPECT_EQ(board->current(), nullptr);
    ASSERT_TRUE(settle());
    for (auto* n : board->nodeArray()) EXPECT_FALSE(n->highlight->activeSelf());
    tap(4, 4);
    EXPECT_EQ(board->current(), node(4, 4));
}

TEST_F(Board, TheFallMovesOneCellAtATimeAndRefillsFromThePoolAtTheTop) {
    build(5, 6);
    paintNoRuns();
    paint({".....", ".....", ".....", ".....", ".....", "CCC.."});
    auto* above = node(1, 4);  // will fall one cell
    auto* top = node(1, 0);
    std::vector<match3::Match3Node*> cleared{node(0, 5), node(1, 5), node(2, 5)};
    tap(0, 0);
    tap(0, 1);
    ASSERT_TRUE(untilFirstClear());
    for (auto* c : cleared) EXPECT_FALSE(c->gameObject().activeSelf());
    float y0 = above->gameObject().position().y;
    frame();
    EXPECT_NEAR(y0 - above->gameObject().position().y, board->speed * dt, 1e-4);
    // The column follows one cell at a time: the top tile waits until the cell below it is free.
    EXPECT_EQ(top->gameObject().position().xy(), board->position(1, 0));
    // Once the top tile has moved down a whole cell, the pool's inactive tiles fill the top row.
    while (board->grid()[1][1] != top) frame();
    frame();
    ASSERT_NE(node(1, 0), nullptr);
    EXPECT_NE(std::find(cleared.begin(), cleared.end(), node(1, 0)), cleared.end());
    EXPECT_EQ(node(1, 0)->gameObject().position().xy(), board->position(1, 0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(above->y(), 5);
    EXPECT_EQ(top->y(), 1);
    EXPECT_EQ(activeTiles(), 30);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x) {
            ASSERT_NE(node(x, y), nullptr);
            EXPECT_EQ(node(x, y)->gameObject().position().xy(), board->position(x, y));
            EXPECT_EQ(node(x, y)->x(), x);
            EXPECT_EQ(node(x, y)->y(), y);
        }
}

TEST_F(Board, TheScoreShowsAsAWholeNumber) {
    build(5, 6);
    auto* t = board->gameObject().addComponent<pf::Text>();
    board->scoreText = t;
    board->score = 41.6f;
    frame();
    EXPECT_EQ(t->text, "42");
}

TEST_F(Board, TheInterstitialTimerRunsOnPhysicsStepsAndRestarts) {
    build(5, 6, 6, Mode::MatchOnly, 1, [](match3::Match3Control& b) { b.timeLeft = 1.0f; });
    EXPECT_FLOAT_EQ(board->timeStart, 1.0f);
    // 0.02 s steps: one frame of 0.1 s is five steps.
    float before = board->timeLeft;
    frame(0.1f);
    EXPECT_NEAR(before - board->timeLeft, 0.1f, 1e-4);
    int shows = pf::events::count("ad", {{"what", "show-called"}});
    for (int i = 0; i < 10; ++i) frame(0.1f);
    EXPECT_EQ(pf::events::count("ad", {{"what", "show-called"}}) - shows, 1);
    EXPECT_GT(board->timeLeft, 0.8f);  // restarted from the period
    // Frozen time (an open interstitial) stops it.
    engine.time().timeScale = 0;
    float frozen = board->timeLeft;
    frames(30);
    EXPECT_EQ(board->timeLeft, frozen);
}

TEST_F(Board, GoMenuLoadsTheMenu) {
    build(5, 6);
    board->GoMenu();
    frame();
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

}  // namespace

namespace {

TEST_F(Board, ATemplateWithoutATileComponentLeavesAnEmptyBoardAndALogLine) {
    engine.registerScene(10, "Board", [this](pf::Scene& s) {
        auto* cam = s.createObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->addComponent<pf::Camera>();
        board = s.createObject("Board")->addComponent<match3::Match3Control>();
        board->sampleObject = {"NotATile", [](pf::GameObject&) {}};
        board->color.assign(4, pf::Color::white());
    });
    ASSERT_TRUE(engine.loadSceneNow(10));
    frames(3);
    EXPECT_TRUE(pf::log::contains("has no Match3Node"));
    EXPECT_TRUE(board->nodeArray().empty());
    tapWorld({0, 0});
    frames(3);
    EXPECT_EQ(board->current(), nullptr);
}

}  // namespace
