/*
 * Drives the ten-button number chore directly, without the game binary, by calling its click
 * handler and reading back its public fields. The fixture builds the panel inactive, fills in
 * sprites, buttons and clips, and only then activates it, so the chore sets itself up with
 * complete data. Since the arrangement is shuffled, tests press by shown number and the fixture
 * finds the matching button through its sprite. Sounds and ad requests come from a shared event
 * log, which has to be cleared between phases for the counts to cover one phase alone.
 */
#include "tasks/unlock_manifolds.h"

#include <algorithm>
#include <set>

#include "chore_panel_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builders.h"

namespace {

using choretest::ChoreFixture;

// The 64 samples are all zero, as only the clip's name matters: it is what the sound checks
// compare.
std::shared_ptr<pf::AudioClip> clip(const std::string& name) {
    return std::make_shared<pf::AudioClip>(name, std::vector<int16_t>(64, 0));
}

// Ten number buttons and their pictures on a chore object, built by hand.
class ManifoldChore : public ChoreFixture {
protected:
    // Each call builds the scene again and points chore at the new component, so pointers taken
    // before a second call must not be used after it.
    void open(const std::string& languageId = app::kEnglish) {
        setLanguage(languageId);
        build([this](pf::Scene&, pf::GameObject* canvas) {
            auto* root = pf::ui::makeObject(canvas, "Manifolds", pf::ui::Place::fill());
            root->setActive(false);
            root->addComponent<pf::AudioSource>();
            chore = root->addComponent<tasks::UnlockManifolds>();
            chore->NameGame = pf::ui::makeText(root, "NameGame", "Unlock manifolds", 40);
            for (int i = 0; i < 10; ++i) {
                // Index i holds the picture of number i + 1: "n1" sits at index 0 and "n10" at
                // index 9.
                chore->ButtonSprite.push_back(pf::Sprite::fromImage("n" + std::to_string(i + 1), pf::Image(2, 2)));
                chore->Buttons.push_back(pf::ui::makeImage(root, "Buttons" + std::to_string(i),
                                                           pf::ui::Place::centre({0, 0}, {10, 10}), nullptr));
            }
            chore->TrueResult = clip("right");
            chore->FalseResult = clip("wrong");
            chore->Complete = clip("complete");
        });
        chore->gameObject().setActive(true);  // the hub opens it
        frame();
        // Drops whatever building and opening logged, so a test counts only what its own presses
        // cause.
        pf::events::clear();
    }
    // The button showing number n (1 to 10).
    pf::UIImage* buttonWithNumber(int n) const {
        // Compares sprite identity, not position. If arr_ind[3] is 6, Buttons[3] shows
        // ButtonSprite[6], which is number 7. It gives null when no button shows the number, so n
        // must lie in 1 to 10 and the panel must be open.
        for (auto* b : chore->Buttons)
            if (b->sprite == chore->ButtonSprite[n - 1]) return b;
        return nullptr;
    }
    void press(int n) { chore->ClickButton(buttonWithNumber(n)); }
    int greens() const {
        return int(std::count_if(chore->Buttons.begin(), chore->Buttons.end(),
                                 [&](pf::UIImage* b) { return b->color == chore->Green; }));
    }

    tasks::UnlockManifolds* chore = nullptr;
};

TEST_F(ManifoldChore, OpeningShowsEveryNumberOnceOnWhiteButtons) {
    open();
    // Ten distinct values with a smallest of 0 and a largest of 9 can only be the numbers 0 to 9,
    // each once.
    std::set<int> shown(chore->arr_ind.begin(), chore->arr_ind.end());
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(*shown.begin(), 0);
    EXPECT_EQ(*shown.rbegin(), 9);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(chore->Buttons[i]->sprite, chore->ButtonSprite[chore->arr_ind[i]]) << i;
        EXPECT_EQ(chore->Buttons[i]->color, chore->White) << i;
    }
    EXPECT_EQ(chore->curr_count, 0);
}

TEST_F(ManifoldChore, ArrangementsDifferFromVisitToVisit) {
    std::set<std::vector<int>> seen;
    for (int visit = 0; visit < 4; ++visit) {
        open();
        seen.insert({chore->arr_ind.begin(), chore->arr_ind.end()});
        engine.loadSceneNow(3);  // what the close button does
    }
    // Four visits need only three different arrangements, which leaves room for one chance repeat.
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(ManifoldChore, PressesInNumberOrderCompleteWithOnlyTheCompletionSound) {
    open();
    for (int n = 1; n <= 9; ++n) press(n);
    EXPECT_EQ(greens(), 9);
    EXPECT_EQ(sounds(), std::vector<std::string>(9, "right"));
    // Cleared before the last press, so the next sound check proves that the tenth press logs
    // "complete" alone, with no "right" before it.
    pf::events::clear();
    press(10);
    EXPECT_EQ(greens(), 10);
    // The count matches the last correct number while the chore runs (1, 3 and 4 in the tests
    // below), but completion leaves it at 11, not 10.
    EXPECT_EQ(chore->curr_count, 11);
    EXPECT_EQ(sounds(), std::vector<std::string>{"complete"});
    EXPECT_EQ(chore->NameGame->text, "task completed!");
    EXPECT_EQ(interstitialRequests(), 1);

    // Every press after completion is ignored.
    pf::events::clear();
    // Covers every button by number, including 1, which would be the correct press had completion
    // restarted the sequence.
    for (int n = 1; n <= 10; ++n) press(n);
    chore->ClickButton(chore->Buttons[0]);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(greens(), 10);
    EXPECT_EQ(interstitialRequests(), 0);
}

TEST_F(ManifoldChore, AWrongPressWhitensEveryButtonAndStartsOver) {
    open();
    for (int n = 1; n <= 8; ++n) press(n);
    ASSERT_EQ(greens(), 8);
    pf::events::clear();
    // After eight correct presses 9 is due, so 10 is out of order and costs all the progress.
    press(10);
    EXPECT_EQ(sounds(), std::vector<std::string>{"wrong"});
    EXPECT_EQ(greens(), 0);
    EXPECT_EQ(chore->curr_count, 0);
    // The old ninth is wrong now: the count begins again at 1.
    pf::events::clear();
    press(9);
    EXPECT_EQ(sounds(), std::vector<std::string>{"wrong"});
    // The wrong 9 did not block anything: 1 is accepted straight after it.
    press(1);
    EXPECT_EQ(greens(), 1);
    EXPECT_EQ(chore->curr_count, 1);
}

TEST_F(ManifoldChore, PressingAGreenButtonAgainCostsNothing) {
    open();
    for (int n = 1; n <= 3; ++n) press(n);
    pf::events::clear();
    // Numbers 2 and 1 are already green. Neither is the due number 4, yet they must not be taken
    // as wrong presses, which would whiten the board and reset the count.
    press(2);
    press(1);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(greens(), 3);
    EXPECT_EQ(chore->curr_count, 3);
    press(4);
    EXPECT_EQ(chore->curr_count, 4);
}

class ManifoldLanguages : public ManifoldChore, public ::testing::WithParamInterface<choretest::LanguageCase> {};

TEST_P(ManifoldLanguages, CompletionTitleFollowsTheStoredLanguage) {
    open(GetParam().id);
    for (int n = 1; n <= 10; ++n) press(n);
    // An empty completed text in the language table stands for a language in which the title keeps
    // its opening words.
    std::string expected = GetParam().completed.empty() ? "Unlock manifolds" : GetParam().completed;
    EXPECT_EQ(chore->NameGame->text, expected);
    std::vector<std::string> heard(9, "right");
    heard.push_back("complete");
    EXPECT_EQ(sounds(), heard);
    EXPECT_EQ(interstitialRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, ManifoldLanguages, ::testing::ValuesIn(choretest::kLanguages), choretest::caseName);

}  // namespace
