#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace pf {
class AudioSource;
class Dropdown;
class GameObject;
class UIImage;
class Text;
}  // namespace pf

namespace app {

// Scene 0: settles the language on the first start, keeps the language drop-down, its flag
// and the sound label in step with the stored language and the sound state, opens and closes
// the panels, stores the map-mode variant and loads each mode's scene.
class MainMenu : public pf::Component {
public:
    // Wired by the scene builder.
    pf::Text* SoundText = nullptr;
    pf::Dropdown* DropDownValue = nullptr;
    std::vector<pf::SpriteRef> Flags;  // indexed like the drop-down: Russian, English, Spanish
    pf::GameObject* SettingsPanel = nullptr;
    pf::GameObject* PolicyPanel = nullptr;
    pf::GameObject* ModesPanel = nullptr;
    pf::GameObject* MapSelectPanel = nullptr;
    pf::AudioSource* click = nullptr;  // the click sound on the menu object

    // Scene loads: no click, nothing else.
    void TestMode();
    void CustomizationMode();
    void MiniGamesMode();
    void PuzzleMode();
    void HalvaneMode();
    void OstrelMode();
    void QuarnMode();
    void AirshipMode();
    void AnimationMode();
    void RunnerMode();
    void ThreeMatchMode();
    void ZigZagMode();

    void SettingsPanelOpen();
    void SettingsPanelClose();
    void OpenPolicy();
    void ClosePolicy();
    void ModesPanelOpen();
    void ModesPanelClose();
    void MapSelectPanelOpen();          // find a room: stores 0 under FreeRun
    void MapFreeSelectPanelOpen();      // free run: 1
    void MapImposterSelectPanelOpen();  // imposter: 2
    void MapSelectPanelClose();

    void SoundCheck();
    // The drop-down's change handler; imgFlag shows the current flag.
    void LocalizationSelect(pf::UIImage* imgFlag);
    void ReloadLabels();
    void SelectDropBoxOnStart();

    void YouTube();
    void OtherGames();
    void ImInVk();
    void ImposterVantor();

    // The Back key: closes the topmost open panel, else quits the game.
    void OnBack();

    void awake() override;

private:
    void playClick();
    void setSoundText(bool on);
    void openLink(const char* key, const char* fallback);
};

}  // namespace app
