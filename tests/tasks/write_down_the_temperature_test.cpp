/*
 * Plays the temperature chore in-process by calling its step methods and reading its public
 * fields. The fixture can put many inactive chores into one scene, and each draws its reading and
 * logged value when activated, which lets one test sample hundreds of draws. The other tests open
 * a single chore, step the logged value towards or away from the reading, and check the texts, the
 * sounds and the ad request. The shared event log is cleared after opening, so it holds only what
 * the steps caused.
 */
#include "tasks/write_down_the_temperature.h"

#include <cstdlib>

#include "chore_panel_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builders.h"

namespace {

using choretest::ChoreFixture;

std::shared_ptr<pf::AudioClip> clip(const std::string& name) {
    return std::make_shared<pf::AudioClip>(name, std::vector<int16_t>(64, 0));
}

class TemperatureChore : public ChoreFixture {
protected:
    // The base set-up has to run first. Both sprites are made once and shared by all chores,
    // because the picture check compares them by identity.
    void SetUp() override {
        ChoreFixture::SetUp();
        cold = pf::Sprite::fromImage("cold", pf::Image(2, 2));
        hot = pf::Sprite::fromImage("hot", pf::Image(2, 2));
    }
    // Builds the scene with `visits` chore objects (inactive), so draws can be sampled.
    void buildChores(int visits, const std::string& languageId = app::kEnglish) {
        setLanguage(languageId);
        build([this, visits](pf::Scene&, pf::GameObject* canvas) {
            for (int i = 0; i < visits; ++i) {
                auto* root = pf::ui::makeObject(canvas, "Temperature" + std::to_string(i), pf::ui::Place::fill());
                // Kept inactive until all fields below are set, since activation triggers the draw
                // and writes into the text objects.
                root->setActive(false);
                root->addComponent<pf::UIImage>()->sprite = cold;
                root->addComponent<pf::AudioSource>();
                auto* c = root->addComponent<tasks::WriteDownTheTemperature>();
                c->NameGame = pf::ui::makeText(root, "NameGame", "Record temperature", 40);
                c->readingTemperatureText = pf::ui::makeText(root, "readingTemperatureText", "", 40);
                c->currTemperatureText = pf::ui::makeText(root, "currTemperatureText", "", 40);
                c->HotPanel = hot;
                c->TrueResult = clip("step");
                c->Complete = clip("complete");
                // The list is added to and not emptied, and openOne returns its first entry, so a
                // test should build its chores once.
                chores.push_back(c);
            }
        });
    }
    tasks::WriteDownTheTemperature* openOne(const std::string& languageId = app::kEnglish) {
        buildChores(1, languageId);
        chores[0]->gameObject().setActive(true);
        frame();
        pf::events::clear();
        return chores[0];
    }

    pf::SpriteRef cold, hot;
    std::vector<tasks::WriteDownTheTemperature*> chores;
};

TEST_F(TemperatureChore, DrawsAReadingAndALoggedValueTenToNineteenDegreesOff) {
    buildChores(400);
    int negative = 0;
    for (auto* c : chores) {
        c->gameObject().setActive(true);  // set-up runs as the chore opens
        int t = c->temperatureValue, logged = c->currTemperature;
        SCOPED_TRACE("reading " + std::to_string(t) + ", logged " + std::to_string(logged));
        ASSERT_GE(std::abs(t), 10);
        ASSERT_LE(std::abs(t), 499);
        // Before the sign flip the logged value lies 10..19 below or 10..18 above.
        int off = t > 0 ? logged - t : t - logged;
        ASSERT_TRUE((off >= -19 && off <= -10) || (off >= 10 && off <= 18));
        negative += t < 0;
        EXPECT_TRUE(c->Game);
        EXPECT_EQ(c->readingTemperatureText->text, std::to_string(t) + "°");
        EXPECT_EQ(c->currTemperatureText->text, std::to_string(logged));
        // No reading lies between -9 and 9, so the limit of 1 simply separates the signs: hot for
        // positive, cold for negative.
        EXPECT_EQ(c->gameObject().getComponent<pf::UIImage>()->sprite, t >= 1 ? hot : cold);
    }
    // 51 of 101 draws are negative: about half, never all or none.
    EXPECT_GT(negative, 150);
    // About 202 negatives are expected in 400 draws, with a standard deviation of about 10. The
    // bounds lie nearly five deviations away, so chance alone should hardly ever fail this.
    EXPECT_LT(negative, 250);
}

TEST_F(TemperatureChore, StepsReachTheReadingAndOnlyTheCompletionSoundPlaysLast) {
    auto* c = openOne();
    int t = c->temperatureValue;
    int presses = 0;
    // The gap is at most 19, so 40 presses are ample. The cap keeps a chore that fails to complete
    // from hanging the test.
    while (c->Game && presses < 40) {
        c->currTemperature < t ? c->ClickUp() : c->ClickDown();
        ++presses;
    }
    ASSERT_FALSE(c->Game);
    EXPECT_EQ(c->currTemperature, t);
    EXPECT_EQ(c->currTemperatureText->text, std::to_string(t));
    auto heard = sounds();
    // One step sound for each press plus the completion sound: a gap of 12 gives 13 entries.
    ASSERT_EQ(int(heard.size()), presses + 1);
    EXPECT_EQ(heard.back(), "complete");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "step"), presses);
    // The completing press started the step sound and the completion cut it at once, on the
    // chore's own source.
    std::string lastSource;
    // Each sound event overwrites the last, so the loop ends with the source of the final sound,
    // the completion.
    for (auto& e : pf::events::all())
        if (e.kind == "sound") lastSource = e.data.value("source", "");
    EXPECT_EQ(lastSource, c->gameObject().path());
    EXPECT_EQ(c->NameGame->text, "task completed!");
    EXPECT_EQ(interstitialRequests(), 1);

    pf::events::clear();
    c->ClickUp();
    c->ClickDown();
    // Calling the check directly while the value still equals the reading must not complete the
    // chore a second time.
    c->Check();
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(c->currTemperature, t);
    EXPECT_EQ(interstitialRequests(), 0);
}

TEST_F(TemperatureChore, StepsAwayFromTheReadingHaveNoLimit) {
    auto* c = openOne();
    int start = c->currTemperature;
    // Picks the direction that widens the gap, so the value cannot meet the reading on the way and
    // end the chore.
    int away = c->currTemperature < c->temperatureValue ? -1 : 1;
    for (int i = 0; i < 600; ++i) away < 0 ? c->ClickDown() : c->ClickUp();
    EXPECT_EQ(c->currTemperature, start + away * 600);
    EXPECT_TRUE(c->Game);
    // Exactly one sound for each of the 600 steps, hence no completion sound among them.
    EXPECT_EQ(int(sounds().size()), 600);
}

class TemperatureLanguages : public TemperatureChore, public ::testing::WithParamInterface<choretest::LanguageCase> {};

TEST_P(TemperatureLanguages, CompletionTitleFollowsTheStoredLanguage) {
    auto* c = openOne(GetParam().id);
    while (c->Game) c->currTemperature < c->temperatureValue ? c->ClickUp() : c->ClickDown();
    // An empty completed text means that the title keeps its opening words in this language.
    EXPECT_EQ(c->NameGame->text, GetParam().completed.empty() ? "Record temperature" : GetParam().completed);
    EXPECT_EQ(sounds().back(), "complete");
    EXPECT_EQ(interstitialRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, TemperatureLanguages, ::testing::ValuesIn(choretest::kLanguages),
                         choretest::caseName);

}  // namespace
