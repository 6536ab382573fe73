// Finished runs, drops, unlocks and the stored unlock list.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tunnel_fixture.h"

namespace tunneltest {
namespace {

using Corvane::keys::kUnlockedPlayerInfos;

TEST_F(TunnelFixture, FirstRunSetsEveryRecord) {
    begin();
    gm->RecordFinishedRun(37);
    EXPECT_EQ(GameManager::TimesPlayed(), 1);
    EXPECT_EQ(GameManager::HighScore(), 37);
    EXPECT_EQ(GameManager::AverageScore(), 37);
}

// The new average is (average x runs + score) / (runs + 1) in whole numbers, and the cut result
// feeds the next step. After 5, the score 6 gives 11 / 2 = 5 and 7 gives 17 / 3 = 5. The last step
// gives 20 / 5 = 4, although the true mean of the five scores is 5.
TEST_F(TunnelFixture, RunningAverageLosesItsFractionEachTime) {
    begin();
    struct Step {
        int score, average, best;
    } steps[] = {{5, 5, 5}, {6, 5, 6}, {7, 5, 7}, {7, 5, 7}, {0, 4, 7}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.score);
        gm->RecordFinishedRun(s.score);
        EXPECT_EQ(GameManager::AverageScore(), s.average);
        EXPECT_EQ(GameManager::HighScore(), s.best);
    }
    EXPECT_EQ(GameManager::TimesPlayed(), 5);
}

TEST_F(TunnelFixture, ARunEqualToTheBestLeavesIt) {
    begin();
    GameManager::HighScore(40);
    // The three earlier runs weigh in with their average of 20: (20 x 3 + 40) / 4 = 25.
    GameManager::TimesPlayed(3);
    GameManager::AverageScore(20);
    gm->RecordFinishedRun(40);
    EXPECT_EQ(GameManager::HighScore(), 40);
    EXPECT_EQ(GameManager::AverageScore(), 25);
}

TEST_F(TunnelFixture, AverageOfManyLongRunsDoesNotOverflow) {
    begin();
    // The sum of the earlier scores is 100000 x 2000000 = 200000000000, far past the range of a
    // 32-bit int, so it must be worked out in a wider type.
    GameManager::TimesPlayed(100000);
    GameManager::AverageScore(2000000);
    gm->RecordFinishedRun(2000000);
    EXPECT_EQ(GameManager::AverageScore(), 2000000);
    EXPECT_EQ(GameManager::TimesPlayed(), 100001);
}

TEST_F(TunnelFixture, ADamagedRunCountStartsOver) {
    // One more run would turn -1 into a divisor of 0 and would overflow INT_MAX. Such counts are
    // taken as no runs at all, so the stored average of 9 has no weight and the new score stands
    // alone.
    for (int stored : {-1, INT_MAX, -50}) {
        SCOPED_TRACE(stored);
        begin();
        GameManager::TimesPlayed(stored);
        GameManager::AverageScore(9);
        gm->RecordFinishedRun(12);
        EXPECT_EQ(GameManager::TimesPlayed(), 1);
        EXPECT_EQ(GameManager::AverageScore(), 12);
        engine.shutdown();
        SetUp();
    }
}

TEST_F(TunnelFixture, UnlockNeedsEnoughDrops) {
    begin();
    // Ball 1 costs 7.5 drops: 7 are too few, and 10 leave 2.5. A refusal must leave the total, the
    // lock, the stored list and the ball in play as they were.
    ASSERT_TRUE(gm->playerInfos[1].locked);
    GameManager::DropsCollected(7);
    EXPECT_FALSE(gm->UnlockPlayer(1));
    EXPECT_FLOAT_EQ(GameManager::DropsCollected(), 7);
    EXPECT_TRUE(gm->playerInfos[1].locked);
    EXPECT_EQ(GameManager::UnlockedPlayerInfos(), "0;3");
    EXPECT_EQ(ballIndex(), 0);

    GameManager::DropsCollected(10);
    // A purchase also selects the ball and puts it into play.
    EXPECT_TRUE(gm->UnlockPlayer(1));
    EXPECT_FLOAT_EQ(GameManager::DropsCollected(), 2.5f);
    EXPECT_FALSE(gm->playerInfos[1].locked);
    EXPECT_EQ(GameManager::CurrentPlayerIndex(), 1);
    EXPECT_EQ(ballIndex(), 1);
    // The new index is appended in order of purchase; the list is not sorted.
    EXPECT_EQ(GameManager::UnlockedPlayerInfos(), "0;3;1");
}

// A drop total that is not a number (a damaged store) buys nothing and reads as none.
TEST_F(TunnelFixture, ADamagedDropTotalBuysNothing) {
    // Comparisons with NaN are false, so a plain test for too few drops would let it through, and
    // positive infinity would pay any price. Both have to be caught before the price is compared.
    for (float stored : {std::nanf(""), INFINITY, -INFINITY}) {
        SCOPED_TRACE(stored);
        pf::Prefs::setFloat(Corvane::keys::kDropsCollected, stored);
        begin();
        EXPECT_EQ(GameManager::DropsCollected(), 0.f);
        EXPECT_FALSE(gm->UnlockPlayer(1));
        EXPECT_TRUE(gm->playerInfos[1].locked);
        EXPECT_EQ(GameManager::UnlockedPlayerInfos(), "0;3");
        EXPECT_TRUE(pf::log::contains("drop total"));
        engine.shutdown();
        SetUp();
    }
}

TEST_F(TunnelFixture, FirstStartWritesTheUnlockedBalls) {
    begin();  // balls 1 and 2 locked, 0 and 3 not
    EXPECT_EQ(GameManager::UnlockedPlayerInfos(), "0;3");
}

TEST_F(TunnelFixture, ALockedFirstBallIsUnlockedWithAWarning) {
    begin([](GameManager& g) { g.playerInfos[0].locked = true; });
    EXPECT_TRUE(pf::log::contains("The first player info cannot be locked!"));
    EXPECT_FALSE(gm->playerInfos[0].locked);
    // Ball 0 is in the list, so its lock was corrected before the list was first written.
    EXPECT_EQ(GameManager::UnlockedPlayerInfos(), "0;3");
}

// The stored list read back at scene start: which balls end up unlocked. The catalogue has
// four balls, 1 and 2 locked by the editor.
struct ListCase {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* stored;
    // Balls 0 and 3 are true in all the cases: the editor leaves them unlocked, and a stored list
    // that does not name them does not lock them.
    bool unlocked[4];
};

// googletest finds this overload through the namespace of ListCase and prints the stored text
// instead of the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class StoredList : public TunnelFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(StoredList, UnlocksWhatItNames) {
    const ListCase& c = GetParam();
    pf::Prefs::setString(kUnlockedPlayerInfos, c.stored);
    // The list comes from the store and may hold anything, so a piece such as a number too large
    // for an int must not throw out of the scene start.
    EXPECT_NO_THROW(begin());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(!gm->playerInfos[i].locked, c.unlocked[i]) << "ball " << i;
    EXPECT_EQ(GameManager::UnlockedPlayerInfos(), c.stored);  // never rewritten
}

// A bad piece is skipped by itself and the pieces after it still count: the overlong number in
// TooLarge does not keep ball 2 locked. Signs and spaces spoil a piece, but a leading zero does
// not, so 02 names ball 2.
INSTANTIATE_TEST_SUITE_P(Lists, StoredList,
                         ::testing::Values(ListCase{"Plain", "0;2", {true, false, true, true}},
                                           ListCase{"PastTheCatalogue", "0;9", {true, false, false, true}},
                                           ListCase{"Appended", "0;3;2;1", {true, true, true, true}},
                                           ListCase{"EmptyPieces", "0;;2;", {true, false, true, true}},
                                           ListCase{"Signs", "0;-1;+2;-0", {true, false, false, true}},
                                           ListCase{"Letters", "0;two;1x;0x2", {true, false, false, true}},
                                           ListCase{"TooLarge", "0;99999999999999999999;2", {true, false, true, true}},
                                           ListCase{"Spaces", "0; 1;2 ", {true, false, false, true}},
                                           ListCase{"OnlySeparators", ";;;", {true, false, false, true}},
                                           ListCase{"LeadingZero", "0;02", {true, false, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockIndex, PlainDecimalsOnly) {
    struct {
        const char* piece;
        // -1 means that the piece is no index. It cannot be mistaken for a real one, because a
        // piece with a sign is refused. The largest int still passes and one more does not; the
        // last case is a digit outside ASCII.
        int value;
    } cases[] = {{"0", 0},           {"17", 17}, {"2147483647", 2147483647},
                 {"2147483648", -1}, {"", -1},   {"-3", -1},
                 {"+3", -1},         {"3a", -1}, {" 3", -1},
                 {"٣", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(GameManager::parseUnlockIndex(c.piece), c.value);
    }
}

TEST_F(TunnelFixture, MarkerHeightsFollowTheChannel) {
    pf::Prefs::setInt(Corvane::keys::kHighScore, 30);
    pf::Prefs::setInt(Corvane::keys::kAverageScore, 0);
    begin();
    gm->tunnelObject->setPosition({0, -1.5f, 0});
    // Ten points make one unit, as in the score itself: a record of 30 lies 3 units above the
    // channel's y, here at 1.5.
    EXPECT_FLOAT_EQ(gm->HighScoreYPos(), -1.5f + 30 / 10.f);
    EXPECT_FLOAT_EQ(gm->AverageScoreYPos(), -1.5f);  // a record of 0 sits on the channel's y
    engine.destroy(gm->tunnelObject.get());
    // With the channel destroyed there is no height to measure from, and the marker falls back to
    // 0.
    EXPECT_EQ(gm->HighScoreYPos(), 0.f);
}

}  // namespace
}  // namespace tunneltest
