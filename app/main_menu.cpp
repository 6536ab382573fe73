/*
 * Runs the main menu: button handlers store choices in the preferences, show or hide panels,
 * change the listener volume or load another scene. On waking, the stored language is put into the
 * drop-down, whose change listener leads back into LocalizationSelect, and the sound label is
 * written last. The sound state has no field of its own; it is read from the audio listener's
 * volume. The panel, text and click pointers may be null, in which case the step that needs them
 * is skipped.
 */
#include "app/main_menu.h"

#include "app/loaclization_controller.h"
#include "app/localization.h"
#include "app/menu_texts.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/system/system.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace app {

namespace {
void load(int index) { pf::engine().loadScene(index); }
void show(pf::GameObject* panel, bool on) {
    if (panel) panel->setActive(on);
}
}  // namespace

void MainMenu::awake() {
    // The time scale is held by the engine, not by this scene, so a value set elsewhere is put
    // back to normal speed here.
    pf::time().timeScale = 1;
    SelectDropBoxOnStart();
    // Read after the language step, because restoring a language through the drop-down can set the
    // volume to 1.
    setSoundText(pf::AudioListener::volume() == 1);
}

// These numbers must follow the engine's scene order. The ships are not in one run: three take 5
// to 7, the airship takes 11.
void MainMenu::TestMode() { load(1); }
void MainMenu::CustomizationMode() { load(2); }
void MainMenu::MiniGamesMode() { load(3); }
void MainMenu::PuzzleMode() { load(4); }
void MainMenu::HalvaneMode() { load(5); }
void MainMenu::OstrelMode() { load(6); }
void MainMenu::QuarnMode() { load(7); }
void MainMenu::AnimationMode() { load(8); }
void MainMenu::RunnerMode() { load(9); }
void MainMenu::ThreeMatchMode() { load(10); }
void MainMenu::AirshipMode() { load(11); }
void MainMenu::ZigZagMode() { load(12); }

void MainMenu::SettingsPanelOpen() {
    playClick();
    show(SettingsPanel, true);
}
void MainMenu::SettingsPanelClose() {
    playClick();
    show(SettingsPanel, false);
}
void MainMenu::OpenPolicy() {
    playClick();
    show(PolicyPanel, true);
}
void MainMenu::ClosePolicy() {
    playClick();
    show(PolicyPanel, false);
}
void MainMenu::ModesPanelOpen() {
    playClick();
    show(ModesPanel, true);
}
void MainMenu::ModesPanelClose() {
    playClick();
    show(ModesPanel, false);
}

void MainMenu::MapSelectPanelOpen() {
    // The ship buttons pass on nothing but a scene index, so the variant has to be stored before a
    // ship can be picked. The three openers differ only in this number.
    pf::Prefs::setInt(keys::kFreeRun, 0);
    playClick();
    show(MapSelectPanel, true);
    show(ModesPanel, false);
}
void MainMenu::MapFreeSelectPanelOpen() {
    pf::Prefs::setInt(keys::kFreeRun, 1);
    playClick();
    show(MapSelectPanel, true);
    show(ModesPanel, false);
}
void MainMenu::MapImposterSelectPanelOpen() {
    pf::Prefs::setInt(keys::kFreeRun, 2);
    playClick();
    show(MapSelectPanel, true);
    show(ModesPanel, false);
}
void MainMenu::MapSelectPanelClose() {
    playClick();
    show(MapSelectPanel, false);
}

void MainMenu::SoundCheck() {
    // Only a volume of exactly 1 counts as on: at 0.5 the toggle takes the else branch and goes to
    // 1.
    if (pf::AudioListener::volume() == 1) {
        // Muting plays no click: the click would be cut off at once anyway.
        pf::AudioListener::setVolume(0);
        setSoundText(false);
    } else {
        playClick();
        pf::AudioListener::setVolume(1);
        setSoundText(true);
    }
}

void MainMenu::LocalizationSelect(pf::UIImage* imgFlag) {
    // A language pick always switches the sound on.
    pf::AudioListener::setVolume(1);
    playClick();
    if (!DropDownValue) {
        pf::log::error("MainMenu: no language drop-down wired");
        return;
    }
    int index = DropDownValue->value();
    if (index < 0 || index >= static_cast<int>(DropDownValue->options.size())) {
        pf::log::error("MainMenu: drop-down index " + std::to_string(index) + " has no option");
        return;
    }
    // The option's text is itself the stored id, so it must equal the constants that
    // SelectDropBoxOnStart compares with.
    pf::Prefs::setString(keys::kLocalization, DropDownValue->options[index].text);
    if (index >= static_cast<int>(Flags.size())) {
        pf::log::error("MainMenu: no flag for language index " + std::to_string(index));
        return;
    }
    if (imgFlag) imgFlag->sprite = Flags[index];
    setSoundText(true);
    // Comes after the language is stored, since the labels follow the stored one. The sound label
    // has no LoaclizationController, hence its separate refresh above.
    ReloadLabels();
}

void MainMenu::ReloadLabels() {
    for (auto* label : pf::engine().findObjectsOfType<LoaclizationController>()) label->SelectLang();
}

void MainMenu::SelectDropBoxOnStart() {
    applyFirstStartRule();
    std::string id = storedLanguage();
    if (DropDownValue) {
        // Three separate tests; setting the index the drop-down already has calls nothing.
        if (id == kRussian || id.empty()) DropDownValue->setValue(0);
        if (id == kEnglish) DropDownValue->setValue(1);
        if (id == kSpanish) DropDownValue->setValue(2);
    }
    // Needed for Russian: index 0 is already set by the scene builder, so no change is reported
    // and LocalizationSelect does not run.
    ReloadLabels();
}

void MainMenu::YouTube() {
    playClick();
    openLink("links.youtube", "https://video.example.com/@crewarcadestudio");
}
void MainMenu::OtherGames() {
    playClick();
    openLink("links.otherGames", "https://apps.example.com/developer/crew-arcade-studio");
}
void MainMenu::ImInVk() {
    playClick();
    openLink("links.vk", "https://social.example.com/crewarcadestudio");
}
void MainMenu::ImposterVantor() {
    playClick();
    openLink("links.otherApp", "https://apps.example.com/app/crew-arcade-imposter");
}

void MainMenu::OnBack() {
    // The topmost panel goes first; the map panel can sit above the modes panel's place.
    for (auto* panel : {MapSelectPanel, PolicyPanel, SettingsPanel, ModesPanel}) {
        // One press closes one panel, through its own close method so that the click sounds too.
        // Quitting is reached only when none of the four is active.
        if (panel && panel->activeSelf()) {
            if (panel == MapSelectPanel) MapSelectPanelClose();
            else if (panel == PolicyPanel) ClosePolicy();
            else if (panel == SettingsPanel) SettingsPanelClose();
            else ModesPanelClose();
            return;
        }
    }
    pf::engine().requestQuit();
}

void MainMenu::playClick() {
    if (click) click->play();
}

void MainMenu::setSoundText(bool on) {
    if (!SoundText) return;
    (on ? menu_text::kSoundOn : menu_text::kSoundOff).apply(SoundText->text);
}

void MainMenu::openLink(const char* key, const char* fallback) { pf::sys::openURL(pf::sys::setting(key, fallback)); }

}  // namespace app
