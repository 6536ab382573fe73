/*
 * Checks how the stored language id decides which text is shown, from the plain choice among three
 * strings up to a label component living in a scene. The tests work through the shared preference
 * store: a fresh one is opened first, the id is written or left out, and then the code under test
 * reads it. The first-start rule is what fills that id from the device language. Label tests
 * therefore have to store the id before the label becomes active, since that is when it picks its
 * text.
 */
#include <gtest/gtest.h>

#include "app/loaclization_controller.h"
#include "app/localization.h"
#include "app_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "tests/support/param_names.h"

namespace {

// An empty id means the key is left unset; an expected value of nullopt means no language matches.
struct ChoiceCase {
    std::string id;
    std::optional<std::string> expected;
};

class TextChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TextChoice, PicksByStoredId) {
    apptest::FreshPrefs prefs;
    // Skipping the write for an empty id lets one case cover both an absent key, read by choose(),
    // and an empty string passed to choose(id).
    if (!GetParam().id.empty()) pf::Prefs::setString(app::keys::kLocalization, GetParam().id);
    const app::Localized text{"ru", "en", "es"};
    EXPECT_EQ(text.choose(), GetParam().expected);
    EXPECT_EQ(text.choose(GetParam().id), GetParam().expected);

    // The starting value shows whether apply wrote anything: with "DEUTSCH" there is no choice and
    // "authored" must survive. It is set again below because the first apply may have replaced it.
    std::string target = "authored";
    text.apply(target);
    EXPECT_EQ(target, GetParam().expected.value_or("authored"));
    target = "authored";
    text.apply(target, GetParam().id);
    EXPECT_EQ(target, GetParam().expected.value_or("authored"));
}

INSTANTIATE_TEST_SUITE_P(Ids, TextChoice,
                         ::testing::Values(ChoiceCase{"", "ru"},  // key absent
                                           ChoiceCase{"РУССКИЙ", "ru"}, ChoiceCase{"ENGLISH", "en"},
                                           ChoiceCase{"ESPAÑOL", "es"},
                                           // exact, case-sensitive comparison
                                           ChoiceCase{"english", std::nullopt}, ChoiceCase{"ESPANOL", std::nullopt},
                                           ChoiceCase{"DEUTSCH", std::nullopt}),
                         [](const auto& info) { return testsupport::languageName(info.param.id); });

// One start of the app: the device language, what the store already holds, and the id that must be
// there afterwards.
struct FirstStartCase {
    std::string device;
    std::string stored;  // before the rule; "" = first start
    std::string expected;
};

class FirstStart : public ::testing::TestWithParam<FirstStartCase> {};

// The rule writes only when nothing is stored. Device "de" or an unknown, empty language falls
// back to ENGLISH, while any stored id is left as it is, even an unrecognised one.
TEST_P(FirstStart, StoresTheDeviceLanguageOnce) {
    apptest::FreshPrefs prefs(GetParam().device);
    if (!GetParam().stored.empty()) pf::Prefs::setString(app::keys::kLocalization, GetParam().stored);
    app::applyFirstStartRule();
    EXPECT_EQ(pf::Prefs::getString(app::keys::kLocalization), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstStart,
                         ::testing::Values(FirstStartCase{"ru", "", "РУССКИЙ"}, FirstStartCase{"en", "", "ENGLISH"},
                                           FirstStartCase{"es", "", "ESPAÑOL"}, FirstStartCase{"de", "", "ENGLISH"},
                                           FirstStartCase{"", "", "ENGLISH"},
                                           // a stored id survives a changed device language
                                           FirstStartCase{"es", "РУССКИЙ", "РУССКИЙ"},
                                           FirstStartCase{"ru", "ENGLISH", "ENGLISH"},
                                           // even one that is none of the three
                                           FirstStartCase{"es", "KLINGON", "KLINGON"}),
                         [](const auto& info) {
                             // Both parts are needed because gtest requires unique names within a
                             // suite, and device "es" appears with three different stored values.
                             return "Device_" + testsupport::caseName(info.param.device) + "_Stored_" +
                                    testsupport::languageName(info.param.stored);
                         });

// Pins what a read returns before anything has been written, which the first-start rule and the
// counters start from.
TEST(FreshInstall, KeysReadTheirDefaults) {
    apptest::FreshPrefs prefs;
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kFreeRun), 0);
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kAds), 0);
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kHandCursor), 0);
    EXPECT_EQ(pf::Prefs::getFloat(app::keys::kRunnerBest), 0.f);
    EXPECT_EQ(pf::Prefs::getString(app::keys::kLocalization), "");
}

// A panel with a localized label, hidden or shown at the start.
class LabelFixture : public ::testing::Test {
protected:
    // The stored id must be set before this call if the label is to see it, because the scene is
    // loaded and run for one frame here.
    void build(bool panelActive) {
        engine.registerScene(0, "Labels", [this, panelActive](pf::Scene& s) {
            panel = s.createObject("Panel");
            auto* o = s.createObject("Title", panel);
            text = o->addComponent<pf::Text>();
            text->text = "authored";
            // The three strings are assigned after the component is added, so the component must
            // not read them while being added.
            auto* lc = o->addComponent<app::LoaclizationController>();
            lc->RU = "Привет";
            lc->EN = "Hello";
            lc->SP = "Hola";
            // Hiding the panel inside the builder means the label below it has never been active
            // by the time the scene has loaded.
            panel->setActive(panelActive);
        });
        ASSERT_TRUE(engine.loadSceneNow(0));
        engine.frame(1 / 60.f);
    }
    // Declared before the engine, so the store is opened before the engine exists and outlives it
    // on destruction.
    apptest::FreshPrefs prefs;
    pf::Engine engine;
    pf::GameObject* panel = nullptr;
    pf::Text* text = nullptr;
};

TEST_F(LabelFixture, AbsentIdShowsRussian) {
    build(true);
    EXPECT_EQ(text->text, "Привет");
}

TEST_F(LabelFixture, UnknownIdKeepsTheAuthoredText) {
    pf::Prefs::setString(app::keys::kLocalization, "KLINGON");
    build(true);
    EXPECT_EQ(text->text, "authored");
}

// The id is read again on each activation, with no frame needed in between: the English stored at
// build time never appears, Spanish shows on the first opening and Russian on the second.
TEST_F(LabelFixture, HiddenPanelTakesTheLanguageWhenShown) {
    pf::Prefs::setString(app::keys::kLocalization, app::kEnglish);
    build(false);
    EXPECT_EQ(text->text, "authored");  // never enabled yet
    pf::Prefs::setString(app::keys::kLocalization, app::kSpanish);
    panel->setActive(true);
    EXPECT_EQ(text->text, "Hola");
    panel->setActive(false);
    pf::Prefs::setString(app::keys::kLocalization, app::kRussian);
    panel->setActive(true);
    EXPECT_EQ(text->text, "Привет");
}

// The object has the controller but no pf::Text beside it; the scene must still load and complete
// a frame, leaving only a log line.
TEST(LoaclizationController, WithoutATextWarnsAndCarriesOn) {
    apptest::FreshPrefs prefs;
    pf::Engine engine;
    engine.registerScene(0, "Bare",
                         [](pf::Scene& s) { s.createObject("NoText")->addComponent<app::LoaclizationController>(); });
    ASSERT_TRUE(engine.loadSceneNow(0));
    engine.frame(1 / 60.f);
    EXPECT_TRUE(pf::log::contains("has no text"));
}

}  // namespace
