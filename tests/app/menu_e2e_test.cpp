// The real game, headless, driven by taps at the buttons' on-screen positions.
#include <gtest/gtest.h>

#include "game_run.h"

namespace {

using apptest::GameRun;

// Clicks played by the menu's own click source.
int menuClicks(const nlohmann::json& dump) {
    int n = 0;
    // The event log runs from the start of the game, so a later dump counts the clicks of the
    // earlier ones too. A sound without a source reads as an empty string and is not counted.
    for (auto& e : dump["events"])
        if (e["kind"] == "sound" && e.value("source", "") == "MainMenu") ++n;
    return n;
}

// The device language is given to the game and also names the test, so it must be unique among the
// cases and hold just characters gtest accepts in a name.
struct FirstStartCase {
    std::string device;
    std::string id;
    std::string play;     // the big button's label
    std::string soundOn;  // the sound label
    int clicks;           // the drop-down moved off its starting index: one click
};

class FirstStartOnDevice : public ::testing::TestWithParam<FirstStartCase> {};

TEST_P(FirstStartOnDevice, StoresTheLanguageAndLabelsFollow) {
    const auto& c = GetParam();
    apptest::TempDir prefs;
    // The first dump comes before the settings tap, so its clicks are those of the start alone;
    // the panel's own click would otherwise add one to the expected count.
    auto run =
        apptest::runGame(c.device, {"0.2 dump", "0.3 tap SettingsPanelOpen", "0.6 dump"}, 0.7, prefs.path().string());
    // Stops here when the game fails, because the lines below index dumps that a failed run may
    // not have written.
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto& start = run.dumps[0];
    EXPECT_EQ(GameRun::sceneIndex(start), 0);
    EXPECT_EQ(GameRun::pref(start, "LOCALIZATION_KEY"), c.id);
    EXPECT_EQ(GameRun::text(start, "ModesPanelOpenText"), c.play);
    EXPECT_EQ(menuClicks(start), c.clicks);
    EXPECT_EQ(start["listenerVolume"], 1);
    const auto& open = run.dumps[1];
    EXPECT_EQ(GameRun::text(open, "SoundText"), c.soundOn);
    EXPECT_EQ(GameRun::text(open, "Label"), c.id);  // the drop-down's caption
}

// German has no language of its own in the game: it falls back to English and expects the same
// labels and the same single click as the "en" case. Russian is the drop-down's starting index,
// hence its 0 clicks.
INSTANTIATE_TEST_SUITE_P(Languages, FirstStartOnDevice,
                         ::testing::Values(FirstStartCase{"ru", "РУССКИЙ", "ИГРАТЬ", "звук: да", 0},
                                           FirstStartCase{"en", "ENGLISH", "PLAY", "sound: yes", 1},
                                           FirstStartCase{"es", "ESPAÑOL", "JUGAR", "sonido: si", 1},
                                           FirstStartCase{"de", "ENGLISH", "PLAY", "sound: yes", 1}),
                         [](const auto& info) { return info.param.device; });

TEST(MenuLanguage, StoredIdSurvivesAChangedDeviceLanguage) {
    apptest::TempDir prefs;
    auto first = apptest::runGame("es", {}, 0.2, prefs.path().string());
    ASSERT_EQ(first.exitCode, 0) << first.log;
    // Shares the first run's preferences directory. With an empty one a "ru" device would start in
    // Russian, so finding Spanish here shows that the stored id wins over the device language.
    auto second = apptest::runGame("ru", {}, 0.2, prefs.path().string());
    EXPECT_EQ(GameRun::pref(second.last, "LOCALIZATION_KEY"), "ESPAÑOL");
    EXPECT_EQ(GameRun::text(second.last, "ModesPanelOpenText"), "JUGAR");
}

TEST(MenuLanguage, PickFromTheDropDownAfterMuting) {
    apptest::TempDir prefs;
    // Sound is muted before the pick, so the volume of 1 in the third dump can be put down to the
    // pick. The three dumps show the muted panel, the open list and the state after the pick, in
    // that order.
    auto run = apptest::runGame("en",
                                {"0.2 tap SettingsPanelOpen", "0.4 tap SoundCheck", "0.6 dump", "0.7 tap DropDownValue",
                                 "0.9 dump", "1.0 tap ESPAÑOL", "1.2 dump"},
                                1.3, prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.dumps[0]["listenerVolume"], 0);
    EXPECT_EQ(GameRun::text(run.dumps[0], "SoundText"), "sound: no");
    // The open list names its options by their texts.
    for (const char* option : {"РУССКИЙ", "ENGLISH", "ESPAÑOL"})
        EXPECT_TRUE(GameRun::active(run.dumps[1], option)) << option;
    const auto& picked = run.dumps[2];
    EXPECT_EQ(GameRun::pref(picked, "LOCALIZATION_KEY"), "ESPAÑOL");
    EXPECT_EQ(picked["listenerVolume"], 1);  // a pick switches sound on
    EXPECT_EQ(GameRun::text(picked, "SoundText"), "sonido: si");
    EXPECT_EQ(GameRun::text(picked, "SettingsTitle"), "Ajustes");
    EXPECT_EQ(GameRun::text(picked, "Label"), "ESPAÑOL");
    EXPECT_FALSE(GameRun::active(picked, "ENGLISH")) << "the list closed after the pick";
    // Labels on the main screen, hidden behind the panel's dimmer, follow too.
    EXPECT_EQ(GameRun::text(picked, "ModesPanelOpenText"), "JUGAR");
}

TEST(MenuSound, MutingPlaysNoClickUnmutingDoes) {
    apptest::TempDir prefs;
    // Russian starts without a click of its own, which makes the totals exact: 1 after opening the
    // panel, still 1 after muting, 2 after unmuting.
    auto run = apptest::runGame(
        "ru",
        {"0.2 tap SettingsPanelOpen", "0.4 dump", "0.5 tap SoundCheck", "0.7 dump", "0.8 tap SoundCheck", "1.0 dump"},
        1.1, prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(menuClicks(run.dumps[0]), 1);  // opening the panel
    EXPECT_EQ(GameRun::text(run.dumps[0], "SoundText"), "звук: да");
    EXPECT_EQ(menuClicks(run.dumps[1]), 1);
    EXPECT_EQ(run.dumps[1]["listenerVolume"], 0);
    EXPECT_EQ(GameRun::text(run.dumps[1], "SoundText"), "звук: нет");
    EXPECT_EQ(menuClicks(run.dumps[2]), 2);
    EXPECT_EQ(run.dumps[2]["listenerVolume"], 1);
    EXPECT_EQ(GameRun::text(run.dumps[2], "SoundText"), "звук: да");
}

// Sound off, into a mode and back: with Russian (the drop-down's starting index) the sound
// stays off; with English, setting the drop-down at start switches it back on.
TEST(MenuSound, ReturningToTheMenuKeepsOrRestoresSound) {
    struct Case {
        std::string device;
        int volume;
        std::string label;
    };
    for (const Case& c : {Case{"ru", 0, "звук: нет"}, Case{"en", 1, "sound: yes"}}) {
        // Each pass needs its own directory: with a shared one the "ru" pass would leave Russian
        // stored, the "en" pass would start in it, and the sound would stay off where 1 is
        // expected.
        apptest::TempDir prefs;
        // The first dump is taken inside the mode, to show that the mute outlasts the scene
        // change; the second comes after Back, once the menu has loaded again and its settings
        // panel is open.
        auto run = apptest::runGame(
            c.device,
            {"0.2 tap SettingsPanelOpen", "0.4 tap SoundCheck", "0.6 tap SettingsPanelClose", "0.8 tap ModesPanelOpen",
             "1.0 tap PuzzleMode", "1.3 dump", "1.4 key Back", "1.7 tap SettingsPanelOpen", "1.9 dump"},
            2.0, prefs.path().string());
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(GameRun::sceneIndex(run.dumps[0]), 4) << c.device;
        EXPECT_EQ(run.dumps[0]["listenerVolume"], 0) << c.device;
        EXPECT_EQ(GameRun::sceneIndex(run.dumps[1]), 0) << c.device;
        EXPECT_EQ(run.dumps[1]["listenerVolume"], c.volume) << c.device;
        EXPECT_EQ(GameRun::text(run.dumps[1], "SoundText"), c.label) << c.device;
    }
}

TEST(MenuPanels, EachOpensAndCloses) {
    struct Case {
        const char* open;
        const char* close;
        const char* panel;
    };
    const Case cases[] = {{"SettingsPanelOpen", "SettingsPanelClose", "SettingsPanel"},
                          {"OpenPolicy", "ClosePolicy", "PolicyPanel"},
                          {"ModesPanelOpen", "ModesPanelClose", "ModesPanel"}};
    std::vector<std::string> script;
    double t = 0.2;
    // Each panel takes four script lines over 0.5 seconds, and the next starts 0.6 after it. The
    // three begin at 0.2, 0.8 and 1.4, which leaves t at 2.0, just past the last dump at 1.9, to
    // serve as the run's length.
    for (const auto& c : cases) {
        script.push_back(std::to_string(t) + " tap " + c.open);
        script.push_back(std::to_string(t + 0.2) + " dump");
        script.push_back(std::to_string(t + 0.3) + " tap " + c.close);
        script.push_back(std::to_string(t + 0.5) + " dump");
        t += 0.6;
    }
    apptest::TempDir prefs;
    // Russian: the drop-down starts there, so the only clicks are the panels'.
    auto run = apptest::runGame("ru", script, t, prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Every panel wrote two dumps, the even one while open and the odd one after closing: for the
    // policy panel, i = 1, they are dumps 2 and 3.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(GameRun::active(run.dumps[2 * i], cases[i].panel)) << cases[i].open;
        EXPECT_FALSE(GameRun::active(run.dumps[2 * i + 1], cases[i].panel)) << cases[i].close;
    }
    // The policy text is there in the stored language.
    EXPECT_EQ(GameRun::text(run.dumps[2], "PolicyTitle"), "Политика конфиденциальности");
    // Three panels, one click for opening and one for closing each.
    EXPECT_EQ(menuClicks(run.last), 6);
    EXPECT_EQ(GameRun::sceneIndex(run.last), 0);
}

TEST(MenuPanels, BackKeyClosesThePanelThenQuits) {
    apptest::TempDir prefs;
    // The same key is pressed twice: at 0.4 it finds the policy panel open and closes it, at 0.8
    // it finds none and quits. The dump between them shows the menu still running after the first
    // press.
    auto run = apptest::runGame("en", {"0.2 tap OpenPolicy", "0.4 key Back", "0.6 dump", "0.8 key Back"}, 5,
                                prefs.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(GameRun::active(run.dumps[0], "PolicyPanel"));
    EXPECT_EQ(GameRun::sceneIndex(run.dumps[0]), 0);
    // It quit long before the five seconds were up.
    EXPECT_LT(run.last["events"].back()["t"].get<double>(), 1.5);
}

struct ModeCase {
    std::string handler;
    int scene;
};

class ModeButton : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeButton, LoadsItsScene) {
    apptest::TempDir prefs;
    // The dump falls between opening the panel and tapping the mode, so the clicks of the start
    // and of the panel are in both counts compared below, and a difference could come only from
    // the mode button or the load.
    auto run = apptest::runGame("en", {"0.2 tap ModesPanelOpen", "0.4 dump", "0.5 tap " + GetParam().handler}, 0.8,
                                prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(GameRun::sceneIndex(run.last), GetParam().scene);
    EXPECT_EQ(menuClicks(run.last), menuClicks(run.dumps[0]));  // a scene load plays no click
    EXPECT_EQ(GameRun::countTag(run.last, "Audio"), 1);
    EXPECT_TRUE(GameRun::object(run.last, "AdsController").is_object()) << "every scene holds an AdsController";
}

// Scenes 5, 6, 7 and 11 are not listed because they are the maps, reached through the map panel
// and covered by the MapVariant cases.
INSTANTIATE_TEST_SUITE_P(Modes, ModeButton,
                         ::testing::Values(ModeCase{"TestMode", 1}, ModeCase{"CustomizationMode", 2},
                                           ModeCase{"MiniGamesMode", 3}, ModeCase{"PuzzleMode", 4},
                                           ModeCase{"AnimationMode", 8}, ModeCase{"RunnerMode", 9},
                                           ModeCase{"ThreeMatchMode", 10}, ModeCase{"ZigZagMode", 12}),
                         [](const auto& info) { return info.param.handler; });

struct VariantCase {
    std::string opener;
    int freeRun;
    std::string map;
    int scene;
    std::string sceneName;
};

class MapVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(MapVariant, StoresTheVariantAndLoadsTheMap) {
    const auto& c = GetParam();
    apptest::TempDir prefs;
    // Dumping before the map is tapped shows that the opener itself stores the variant; the check
    // on the last state then shows that loading the map leaves it alone.
    auto run = apptest::runGame("en", {"0.2 tap ModesPanelOpen", "0.4 tap " + c.opener, "0.6 dump", "0.7 tap " + c.map},
                                1.0, prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto& panel = run.dumps[0];
    EXPECT_EQ(GameRun::pref(panel, "FreeRun"), c.freeRun);
    EXPECT_TRUE(GameRun::active(panel, "MapSelectPanel"));
    EXPECT_FALSE(GameRun::active(panel, "ModesPanel"));
    EXPECT_EQ(GameRun::sceneIndex(run.last), c.scene);
    EXPECT_EQ(run.last["scene"]["name"], c.sceneName);
    EXPECT_EQ(GameRun::pref(run.last, "FreeRun"), c.freeRun);
}

// The last two cases share an opener and the variant 2 but lead to different maps. Tests are
// therefore named by map: the opener's name would appear twice, which gtest rejects.
INSTANTIATE_TEST_SUITE_P(Openers, MapVariant,
                         ::testing::Values(VariantCase{"MapSelectPanelOpen", 0, "HalvaneMode", 5, "Halvane"},
                                           VariantCase{"MapFreeSelectPanelOpen", 1, "OstrelMode", 6, "Ostrel"},
                                           VariantCase{"MapImposterSelectPanelOpen", 2, "QuarnMode", 7, "Quarn"},
                                           VariantCase{"MapImposterSelectPanelOpen", 2, "AirshipMode", 11,
                                                       "TheAirship"}),
                         [](const auto& info) { return info.param.map; });

TEST(MapVariant, ClosingTheMapPanelKeepsTheVariant) {
    apptest::TempDir prefs;
    // Closing the map panel does not bring the modes panel back, so the script has to open it
    // again before it can tap TestMode.
    auto run =
        apptest::runGame("en",
                         {"0.2 tap ModesPanelOpen", "0.4 tap MapImposterSelectPanelOpen", "0.6 tap MapSelectPanelClose",
                          "0.8 dump", "0.9 tap ModesPanelOpen", "1.1 tap TestMode"},
                         1.4, prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(GameRun::active(run.dumps[0], "MapSelectPanel"));
    EXPECT_FALSE(GameRun::active(run.dumps[0], "ModesPanel"));  // stays hidden
    EXPECT_EQ(GameRun::sceneIndex(run.last), 1);
    // A mode that is not a map loads without resetting the variant chosen earlier.
    EXPECT_EQ(GameRun::pref(run.last, "FreeRun"), 2);
}

TEST(MenuAudio, FiveReturnsLeaveOneAudioObject) {
    std::vector<std::string> script;
    double t = 0.2;
    // One trip to the runner and back takes 0.7 seconds, with 0.25 left after Back for the menu to
    // load before the next tap. Five trips from 0.2 put the dump at 3.7 and the end at 3.8.
    for (int i = 0; i < 5; ++i) {
        script.push_back(std::to_string(t) + " tap ModesPanelOpen");
        script.push_back(std::to_string(t + 0.2) + " tap RunnerMode");
        script.push_back(std::to_string(t + 0.45) + " key Back");
        t += 0.7;
    }
    script.push_back(std::to_string(t) + " dump");
    apptest::TempDir prefs;
    auto run = apptest::runGame("en", script, t + 0.1, prefs.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto& d = run.dumps[0];
    EXPECT_EQ(GameRun::sceneIndex(d), 0);
    // A menu load that added another audio object without removing it would raise this count with
    // each return.
    EXPECT_EQ(GameRun::countTag(d, "Audio"), 1);
    EXPECT_EQ(GameRun::events(d, "scene"), 11);  // the first load, five there, five back
    // The music started once, on the first menu load only.
    int music = 0;
    for (auto& e : d["events"])
        if (e["kind"] == "sound" && e.value("source", "") == "Audio") ++music;
    EXPECT_EQ(music, 1);
}

}  // namespace
