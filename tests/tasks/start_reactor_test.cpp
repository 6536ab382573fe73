/*
 * Plays the reactor's memory chore by stepping frames and pressing keys, and checks its timing,
 * its stages and its restart after a mistake. A test calls start() to build and open the chore,
 * then waitOpen() to run frames until the shown sequence ends and isEnter turns true, then
 * repeatStage() to press that stage's keys. The order matters, because keys pressed while isEnter
 * is false are ignored. The expected keys are read from the chore's own arrPassword, so the tests
 * hold for whatever order the seed draws.
 */
#include "tasks/start_reactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hub_fixture.h"
#include "tasks/chore_builders.h"

namespace {

using tasks::StartReactor;

class ReactorTest : public taskstest::ChoreFixture {
protected:
    // Can be called repeatedly in one test, since the reactor pointer is fetched anew after each
    // build. A failed ASSERT in here leaves only this helper, not the test that called it.
    void start(const std::string& lang = "ENGLISH", uint64_t seed = 1) {
        buildChore(tasks::buildStartReactor, lang, seed);
        reactor = chore->getComponent<StartReactor>();
        ASSERT_NE(reactor, nullptr);
        open();
    }
    // The display keys lit right now.
    std::vector<int> litKeys() const {
        std::vector<int> out;
        for (int i = 0; i < 9; ++i)
            if (reactor->LeftPanelButtons[static_cast<size_t>(i)]->activeSelf()) out.push_back(i);
        return out;
    }
    int litLamps(const std::vector<pf::ObjectRef>& lamps) const {
        return static_cast<int>(std::count_if(lamps.begin(), lamps.end(), [](auto& l) { return l->activeSelf(); }));
    }
    // The key objects are numbered from 1 but arrPassword holds 0 to 8, so callers add one:
    // password entry 4 is pressed with key(5).
    void key(int k) { press("Key" + std::to_string(k)); }
    // Waits until the keypad opens (the sequence has been shown), at most `limit` seconds.
    bool waitOpen(float limit = 4) {
        // Steps a single frame at a time so that it stops on the first frame with the keypad open.
        // It returns at once if the pad is open already, and false when the limit runs out.
        for (float t = 0; t < limit && !reactor->isEnter; t += kFrame) frames(1);
        return reactor->isEnter;
    }
    void repeatStage(int n) {
        // Stage n asks for the first n entries of the password, starting from the beginning each
        // time.
        for (int i = 0; i < n; ++i) key(reactor->arrPassword[static_cast<size_t>(i)] + 1);
    }

    StartReactor* reactor = nullptr;
};

TEST_F(ReactorTest, PasswordIsAnOrderOfAllNineKeys) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        start("ENGLISH", seed);
        auto p = reactor->arrPassword;
        // Sorts a copy. Equality with 0 to 8 then rules out both a repeated and a missing key.
        std::sort(p.begin(), p.end());
        EXPECT_EQ(p, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "seed " << seed;
    }
}

// The first sequence starts 1.4 s after opening and shows each key for 0.5 s; keys pressed
// meanwhile are ignored without a sound.
TEST_F(ReactorTest, FirstStageTimeline) {
    start();
    // The checks straddle the changes: 1.3 s is just before the first key lights at 1.4 s, 1.5 s
    // is while it is lit, and 2.0 s is after it goes dark at 1.9 s.
    seconds(1.3f);
    EXPECT_TRUE(litKeys().empty());
    EXPECT_EQ(sounds("sequenceStep"), 0);
    seconds(0.2f);
    EXPECT_EQ(litKeys(), std::vector<int>{reactor->arrPassword[0]});
    EXPECT_EQ(litLamps(reactor->LeftPanelLamps), 1);
    EXPECT_EQ(sounds("sequenceStep"), 1);
    EXPECT_FALSE(reactor->isEnter);
    int before = static_cast<int>(pf::events::count("sound"));
    // The correct key is pressed, so the silence shows that the pad is closed rather than that the
    // key was wrong.
    key(reactor->arrPassword[0] + 1);
    EXPECT_EQ(static_cast<int>(pf::events::count("sound")), before);
    EXPECT_EQ(litLamps(reactor->RightPanelLamps), 0);
    seconds(0.5f);
    EXPECT_TRUE(litKeys().empty());
    EXPECT_EQ(litLamps(reactor->LeftPanelLamps), 1) << "the lamp stays lit";
    EXPECT_TRUE(reactor->isEnter);
}

TEST_F(ReactorTest, FiveStagesThenCompletionOneSecondAfterTheLastKey) {
    start("РУССКИЙ");
    std::string own = title();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        ASSERT_TRUE(waitOpen());
        EXPECT_EQ(reactor->currStepPassword, n);
        EXPECT_EQ(litLamps(reactor->LeftPanelLamps), n);
        repeatStage(n);
        EXPECT_EQ(litLamps(reactor->RightPanelLamps), n);
        // The pad closes with the stage's last key, so the next waitOpen() has to wait for the
        // following sequence and can't return on the old state.
        EXPECT_FALSE(reactor->isEnter);
    }
    // One press sound per key over the five stages: 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(sounds("keyPress"), 15);
    EXPECT_EQ(title(), own);
    seconds(0.9f);
    EXPECT_EQ(title(), own) << "completion waits for the delayed call";
    EXPECT_TRUE(reactor->isGame);
    seconds(0.2f);
    EXPECT_FALSE(reactor->isGame);
    EXPECT_EQ(title(), "задание выполнено!");
    EXPECT_EQ(sounds("choreDone"), 1);
    EXPECT_EQ(adRequests(), 1);
    EXPECT_FALSE(reactor->isEnter);
    // Long enough for another sequence to have started, if completion had not ended the game.
    seconds(3);
    for (int k = 1; k <= 9; ++k) key(k);
    EXPECT_EQ(sounds("keyPress"), 15);
    EXPECT_EQ(sounds("wrongInput"), 0);
    EXPECT_EQ(adRequests(), 1);
}

TEST_F(ReactorTest, WrongKeyInStageFourStartsOverWithTheSamePassword) {
    start();
    auto password = reactor->arrPassword;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(waitOpen());
        repeatStage(n);
    }
    ASSERT_TRUE(waitOpen());
    // One right key first, so the mistake comes in the middle of the stage, where arrPassword[1]
    // is due.
    key(reactor->arrPassword[0] + 1);
    int wrong = reactor->arrPassword[5] + 1;  // never the next key: the password has no repeats
    key(wrong);
    EXPECT_EQ(sounds("wrongInput"), 1);
    EXPECT_EQ(litLamps(reactor->LeftPanelLamps), 0);
    EXPECT_EQ(litLamps(reactor->RightPanelLamps), 0);
    EXPECT_EQ(reactor->currStepPassword, 1);
    EXPECT_FALSE(reactor->isEnter);
    // The replay begins about one second after the mistake: still dark at 0.9 s, first key lit at
    // 1.1 s.
    seconds(0.9f);
    EXPECT_TRUE(litKeys().empty());
    seconds(0.2f);
    EXPECT_EQ(litKeys(), std::vector<int>{password[0]});
    EXPECT_EQ(reactor->arrPassword, password);
    ASSERT_TRUE(waitOpen());
    EXPECT_EQ(reactor->currStepPassword, 1);
}

// A language without a completion text affects only the title: the game still ends and the ad is
// still requested.
TEST_F(ReactorTest, UnknownLanguageKeepsTheTitle) {
    start("KLINGON");
    std::string own = title();
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(waitOpen());
        repeatStage(n);
    }
    seconds(1.1f);
    EXPECT_FALSE(reactor->isGame);
    EXPECT_EQ(title(), own);
    EXPECT_EQ(adRequests(), 1);
}

}  // namespace
