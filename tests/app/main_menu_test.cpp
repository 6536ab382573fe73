/*
 * Drives the real main menu scene through its dropdown, flag picture, sound label and policy
 * panel, and checks what a language choice changes. Each test calls start() with a device
 * language, which opens fresh preferences, builds the scene and runs one frame, and only then are
 * the menu and flag pointers usable. Clicks are counted from the process-wide event list, so it is
 * cleared before the scene is built.
 */
#include <gtest/gtest.h>

#include "app/art/art.h"
#include "app/localization.h"
#include "app/main_menu.h"
#include "app/scenes.h"
#include "app_test_support.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// The real menu scene, built in-process (no window, no sound device).
class MenuFixture : public ::testing::Test {
protected:
    // Events and listener volume are static state that outlives a test, so both are reset before
    // loading. The time scale is deliberately left alone, since one test sets it beforehand.
    void start(const std::string& device) {
        prefs = std::make_unique<apptest::FreshPrefs>(device);
        pf::events::clear();
        pf::AudioListener::setVolume(1);
        engine.registerScene(0, "MainMenu", app::buildMainMenu);
        ASSERT_TRUE(engine.loadSceneNow(0));
        engine.frame(1 / 60.f);
        menu = engine.findObjectOfType<app::MainMenu>();
        ASSERT_NE(menu, nullptr);
        // The lookup includes inactive objects so that the flag is found even while its settings
        // panel is hidden.
        flag = engine.findIncludingInactive("Canvas/SettingsPanel/SettingsPanelCard/DropDownValue/Flag")
                   ->getComponent<pf::UIImage>();
        ASSERT_NE(flag, nullptr);
    }
    static int clicks() { return pf::events::count("sound", {{"source", "MainMenu"}}); }

    // Held by pointer because the device language is known only when start() is called.
    std::unique_ptr<apptest::FreshPrefs> prefs;
    pf::Engine engine;
    app::MainMenu* menu = nullptr;
    pf::UIImage* flag = nullptr;
};

// The dropdown moves from 0 to 2 during start-up, and that one change makes the one click.
TEST_F(MenuFixture, SpanishDeviceSetsTheFlagWithOneClick) {
    start("es");
    EXPECT_EQ(menu->DropDownValue->value(), 2);
    EXPECT_EQ(flag->sprite, art::flag(2));
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(menu->SoundText->text, "sonido: si");
}

// Russian is index 0, where the dropdown already stands, so nothing changes and no click is heard.
TEST_F(MenuFixture, RussianDeviceKeepsTheStartingFlagSilently) {
    start("ru");
    EXPECT_EQ(menu->DropDownValue->value(), 0);
    EXPECT_EQ(flag->sprite, art::flag(0));
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(menu->SoundText->text, "звук: да");
}

TEST_F(MenuFixture, LabelOnAHiddenPanelTakesThePickWhenShown) {
    start("en");
    auto* title =
        engine.findIncludingInactive("Canvas/PolicyPanel/PolicyPanelCard/PolicyTitle")->getComponent<pf::Text>();
    menu->DropDownValue->setValue(2);  // pick Spanish while the policy panel is hidden
    EXPECT_EQ(pf::Prefs::getString(app::keys::kLocalization), app::kSpanish);
    menu->OpenPolicy();
    EXPECT_EQ(title->text, "Política de privacidad");
}

TEST_F(MenuFixture, TooFewFlagsStopsAtTheFlagStepWithAnError) {
    start("ru");
    // Leaves only index 0 valid, so picking 2 falls outside the list and the flag keeps its
    // Russian picture.
    menu->Flags.resize(1);
    menu->DropDownValue->setValue(2);
    EXPECT_TRUE(pf::log::contains("no flag for language index 2"));
    EXPECT_EQ(flag->sprite, art::flag(0));
    // The id is stored before the flag step.
    EXPECT_EQ(pf::Prefs::getString(app::keys::kLocalization), app::kSpanish);
}

TEST_F(MenuFixture, StartSetsTimeScaleOne) {
    // Set before start(), so the 1 read afterwards can only come from loading and running the menu
    // scene.
    engine.time().timeScale = 0;  // e.g. left by an interstitial in the previous scene
    start("en");
    EXPECT_EQ(engine.time().timeScale, 1);
}

}  // namespace
