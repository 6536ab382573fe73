// Our own offline ads on the real binary speak the player's language: the banner and the
// interstitial after a completed chore, in each of the three languages, and a banner that
// is up when the player picks another language in the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

// One language's run: `id` is the value written to the stored preferences, `name` labels the test,
// and the rest is the text expected on screen.
struct AdLangCase {
    const char* name;
    std::string id;
    std::string banner, tag, title, body, unit;
};
// GoogleTest finds this by its name and signature and prints the short name for a failing case,
// not the struct's contents.
void PrintTo(const AdLangCase& c, std::ostream* os) { *os << c.name; }

class AdLanguage : public ::testing::TestWithParam<AdLangCase> {};

// The card chore swiped to its end (its completion asks for an interstitial).
const char* kSwipeToTheEnd =
    "0.5 down SwipeCard\n0.5 up\n"
    "1.0 drag 340 865 148 865 0.3\n1.5 drag 148 865 148 530 0.3\n2.0 drag 148 530 600 530 0.3\n";

// Writes a preferences file with the language, plays the scripted swipe in the real game and reads
// the ad texts from the dump taken of that run. The banner and the interstitial are checked in one
// run, so both must follow the stored language together.
TEST_P(AdLanguage, TheBannerAndTheInterstitialSpeakTheStoredLanguage) {
    const AdLangCase& c = GetParam();
    // Declared in the test body so that the directory outlives the game run that reads it.
    testsupport::TempDir prefs;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the game starts.
    std::ofstream(prefs.file("prefs.json"))
        << R"({"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":")" << c.id << R"("}}})";
    testsupport::GameRunOptions o;
    // The last drag of the script starts at 2.0, so 3.5 seconds leave time for the chore to
    // complete and the interstitial to appear.
    o.args = {"--headless", "--scene", "3", "--ads", "always", "--seconds", "3.5"};
    o.script = kSwipeToTheEnd;
    o.prefsDir = prefs.path().string();
    auto run = testsupport::runGame(o);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The close button stands for the interstitial. Without it the text checks below would fail
    // for a less obvious reason, so the test stops here.
    ASSERT_NE(testsupport::object(run.dump, "AdClose"), nullptr) << "no interstitial after the chore";
    EXPECT_EQ(testsupport::textAt(run.dump, "AdBannerText"), c.banner);
    EXPECT_EQ(testsupport::textAt(run.dump, "AdBannerTag"), c.tag);
    EXPECT_EQ(testsupport::textAt(run.dump, "AdTitle"), c.title);
    EXPECT_EQ(testsupport::textAt(run.dump, "AdBody"), c.body);
    // Only the label before the unit's name is translated; the name is the same in every language.
    EXPECT_EQ(testsupport::textAt(run.dump, "AdUnit"), c.unit + "crew-interstitial-test");
}

// The last argument names each case by its plain Latin `name`. The stored ids would not do, as
// GoogleTest accepts only ASCII letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Languages, AdLanguage,
    ::testing::Values(
        AdLangCase{"Russian", "РУССКИЙ", "Starlane Racers — обгони кометы!", "Реклама", "Crew Arcade — реклама",
                   "Обгоняй кометы вместе с экипажем. Играй бесплатно!", "рекламный блок: "},
        AdLangCase{"English", "ENGLISH", "Starlane Racers — race the comets!", "Ad", "Crew Arcade — Advertisement",
                   "Race the comets with your crew. Free to play!", "ad unit: "},
        AdLangCase{"Spanish", "ESPAÑOL", "Starlane Racers — ¡corre contra los cometas!", "Anuncio",
                   "Crew Arcade — Publicidad", "Corre contra los cometas con tu tripulación. ¡Juega gratis!",
                   "bloque de anuncios: "}),
    [](const auto& i) { return std::string(i.param.name); });

// Starts with the device language set to English and changes it through the settings: open the
// panel, open the drop-down, pick Spanish. The last press is at 1.5 of 2.0 seconds, so the banner
// has half a second to follow.
TEST(AdLanguageChange, AShownBannerFollowsALanguagePickedInTheSettings) {
    testsupport::GameRunOptions o;
    o.args = {"--headless", "--scene", "0", "--device-lang", "en", "--ads", "always", "--seconds", "2.0"};
    o.script = "0.5 down SettingsPanelOpen\n0.5 up\n1.0 down DropDownValue\n1.0 up\n1.5 down ESPAÑOL\n1.5 up\n";
    auto run = testsupport::runGame(o);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Shows that the pick itself was stored, which tells a missed press apart from a banner that
    // did not follow.
    EXPECT_EQ(run.dump["prefs"]["LOCALIZATION_KEY"], "ESPAÑOL");
    EXPECT_EQ(testsupport::textAt(run.dump, "AdBannerText"), "Starlane Racers — ¡corre contra los cometas!");
    EXPECT_EQ(testsupport::textAt(run.dump, "AdBannerTag"), "Anuncio");
}

}  // namespace
