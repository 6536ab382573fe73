/*
 * Checks the card chore's rules on a bare chore with four checkpoints, without physics or a
 * pointer. open() wires and activates the chore, enter() reports a checkpoint as reached, and
 * frames() lets the countdown run. A checkpoint advances the index only when it is the next one
 * due; the last completes the chore, and running out of time puts the index back to 0. Tests
 * overwrite _countdownMax after open(), because opening draws it at random.
 */
#include "tasks/swipe_card.h"

#include <set>

#include "chore_panel_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_builders.h"
#include "tasks/swipe_point.h"

namespace {

using choretest::ChoreFixture;

// A short silent clip. Only its name matters, as that is what sounds() reports.
std::shared_ptr<pf::AudioClip> clip(const std::string& name) {
    return std::make_shared<pf::AudioClip>(name, std::vector<int16_t>(64, 0));
}

// The chore's rules with the checkpoints reported by hand (the physics comes in the
// drag tests).
class SwipeRules : public ChoreFixture {
protected:
    void open(const std::string& languageId = app::kEnglish) {
        setLanguage(languageId);
        build([this](pf::Scene&, pf::GameObject* canvas) {
            auto* root = pf::ui::makeObject(canvas, "Swipe", pf::ui::Place::fill());
            // Kept inactive until the fields and checkpoints below are filled in, so that the
            // chore is not opened half wired.
            root->setActive(false);
            chore = root->addComponent<tasks::SwipeCard>();
            chore->audioSource = root->addComponent<pf::AudioSource>();
            chore->NameGame = pf::ui::makeText(root, "NameGame", "Swipe card", 40);
            chore->textInfo = pf::ui::makeText(root, "textInfo", "Swipe the card", 40);
            for (int i = 0; i < 4; ++i) {
                auto* p = pf::ui::makeObject(root, "SwipePoints" + std::to_string(i), pf::ui::Place::fill())
                              ->addComponent<tasks::SwipePoint>();
                p->_swipeTask = chore;
                // The position in this list is the order in which the checkpoints must be reached,
                // and the number that enter() takes.
                chore->_swipePoints.push_back(p);
            }
            chore->TrueResult = clip("success");
            chore->FalseResult = clip("tooSlow");
        });
        chore->gameObject().setActive(true);
        frame();
        // Drops whatever was recorded while building and opening, so tests count only the events
        // they cause.
        pf::events::clear();
    }
    // No time passes in here: several calls without frames between them happen at the same
    // countdown value.
    void enter(int i) { chore->SwipePointTrigger(chore->_swipePoints[i]); }

    tasks::SwipeCard* chore = nullptr;
};

TEST_F(SwipeRules, OpeningDrawsTheAllowedTimeOncePerVisit) {
    std::set<float> drawn;
    for (int visit = 0; visit < 6; ++visit) {
        open();
        EXPECT_TRUE(chore->isGame);
        EXPECT_GE(chore->_countdownMax, 0.2f);
        EXPECT_LE(chore->_countdownMax, 0.7f);
        drawn.insert(chore->_countdownMax);
        float first = chore->_countdownMax;
        frames(10);
        EXPECT_EQ(chore->_countdownMax, first);
        // Leaves the scene between visits; chore is not used again until the next open() assigns
        // it.
        engine.loadSceneNow(3);
    }
    // Six draws may coincide once. A time fixed across visits would leave a single entry.
    EXPECT_GE(drawn.size(), 5u);
}

TEST_F(SwipeRules, CheckpointsInOrderWithinTheTimeComplete) {
    open();
    chore->_countdownMax = 0.2f;
    for (int i = 0; i < 4; ++i) {
        enter(i);
        frames(2);  // a quick swipe: no lower limit on the time between checkpoints
    }
    EXPECT_FALSE(chore->isGame);
    // Completion also puts the index back to 0, so the index alone can't tell a finished chore
    // from an untouched one; isGame does.
    EXPECT_EQ(chore->currentSwipePointIndex(), 0);
    EXPECT_EQ(chore->textInfo->text, "Success");
    EXPECT_EQ(chore->NameGame->text, "task completed!");
    EXPECT_EQ(sounds(), std::vector<std::string>{"success"});
    EXPECT_EQ(interstitialRequests(), 1);

    // Nothing more happens: no second completion and no late error word.
    pf::events::clear();
    for (int i = 0; i < 4; ++i) enter(i);
    // A full second, five times the allowed 0.2 s, so a countdown still running would have shown
    // its error.
    frames(60);
    EXPECT_EQ(chore->textInfo->text, "Success");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(interstitialRequests(), 0);
}

TEST_F(SwipeRules, ACheckpointOutOfOrderNeitherAdvancesNorResets) {
    open();
    chore->_countdownMax = 0.5f;
    // Traced through: 2 is ignored while 0 is due; 0 and 1 move the index to 2; 3 is too early and
    // 0 and 1 are already passed, so it stays at 2; then 2 and 3 complete. No frames run, so the
    // countdown plays no part.
    enter(2);
    EXPECT_EQ(chore->currentSwipePointIndex(), 0);
    enter(0);
    enter(1);
    EXPECT_EQ(chore->currentSwipePointIndex(), 2);
    enter(3);
    enter(0);
    enter(1);
    EXPECT_EQ(chore->currentSwipePointIndex(), 2);
    enter(2);
    enter(3);
    EXPECT_FALSE(chore->isGame);
    EXPECT_EQ(sounds(), std::vector<std::string>{"success"});
}

TEST_F(SwipeRules, TooSlowBetweenCheckpointsShowsTheErrorAndStartsOver) {
    open();
    chore->_countdownMax = 0.3f;
    enter(0);
    enter(1);
    frames(15);  // 0.25 s: still in time
    EXPECT_EQ(chore->currentSwipePointIndex(), 2);
    EXPECT_TRUE(sounds().empty());
    // Nineteen frames in all, about 0.317 s. Eighteen would land exactly on 0.3 s and depend on
    // rounding.
    frames(4);  // past 0.3 s
    EXPECT_EQ(chore->currentSwipePointIndex(), 0);
    EXPECT_EQ(chore->textInfo->text, "Error");
    EXPECT_EQ(sounds(), std::vector<std::string>{"tooSlow"});
    EXPECT_TRUE(chore->isGame);
    // The swipe has to start again at the first checkpoint.
    enter(2);
    EXPECT_EQ(chore->currentSwipePointIndex(), 0);
    // The error does not end the chore: a full pass from the first checkpoint still completes it
    // and replaces the error word.
    for (int i = 0; i < 4; ++i) enter(i);
    EXPECT_FALSE(chore->isGame);
    EXPECT_EQ(chore->textInfo->text, "Success");
}

TEST_F(SwipeRules, TheCountdownOnlyMattersOnceASwipeIsUnderWay) {
    open();
    frames(120);  // two seconds with the card untouched
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(chore->textInfo->text, "Swipe the card");
    // The countdown runs down even with no swipe begun: two seconds exceed the longest draw of 0.7
    // s. Below zero it has no effect while the index is 0.
    EXPECT_LT(chore->countdown(), 0);
    enter(0);  // the countdown restarts at the first checkpoint
    // Compared before a frame runs, so the full time must still be there. The frame after it shows
    // that the old negative value does not reset the new swipe.
    EXPECT_FLOAT_EQ(chore->countdown(), chore->_countdownMax);
    frame();
    EXPECT_EQ(chore->currentSwipePointIndex(), 1);
}

TEST_F(SwipeRules, GameOverStopsTheChoreAndAsksForAnInterstitial) {
    open();
    chore->GameOver();
    EXPECT_FALSE(chore->isGame);
    EXPECT_EQ(interstitialRequests(), 1);
    // Called directly, GameOver leaves the title alone; the completion text belongs to finishing
    // the swipe.
    EXPECT_EQ(chore->NameGame->text, "Swipe card");
}

class SwipeLanguages : public SwipeRules, public ::testing::WithParamInterface<choretest::LanguageCase> {};

TEST_P(SwipeLanguages, WordsAndTitleFollowTheStoredLanguage) {
    struct Words {
        std::string id, tooSlow, success;
    };
    // The empty id gives the Russian words, while an unknown language gives none, so the
    // instruction stays through both the error and the success.
    const Words table[] = {{app::kRussian, "Ошибка", "Успех"},
                           {app::kEnglish, "Error", "Success"},
                           {app::kSpanish, "Error", "Éxito"},
                           {"", "Ошибка", "Успех"},
                           {"DEUTSCH", "Swipe the card", "Swipe the card"}};
    const Words* w = nullptr;
    // Bound by reference because w keeps the row's address; a copy would be gone after the loop.
    for (auto& row : table)
        if (row.id == GetParam().id) w = &row;
    // Every id in kLanguages needs a row in the table, or its case stops here.
    ASSERT_NE(w, nullptr);
    open(GetParam().id);
    chore->_countdownMax = 0.2f;
    enter(0);
    // A third of a second, past the 0.2 s allowed, to bring up the error word first.
    frames(20);
    EXPECT_EQ(chore->textInfo->text, w->tooSlow);
    for (int i = 0; i < 4; ++i) enter(i);
    EXPECT_EQ(chore->textInfo->text, w->success);
    EXPECT_EQ(chore->NameGame->text, GetParam().completed.empty() ? "Swipe card" : GetParam().completed);
    // One request for the whole test, so the timed-out attempt made none.
    EXPECT_EQ(interstitialRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, SwipeLanguages, ::testing::ValuesIn(choretest::kLanguages), choretest::caseName);

}  // namespace
