#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace pf {
class AudioClip;
class AudioSource;
}  // namespace pf

namespace tasks {

// The chore hub: one button per chore, each activating its chore object, plus two panels it
// shows and hides. It never hides itself or a chore: a chore returns here by reloading the
// scene.
class MiniGames : public pf::Component {
public:
    pf::ObjectRef UIPanel;
    pf::ObjectRef TasksPanel;
    // Exactly seven, in the order of the open handlers below.
    std::vector<pf::ObjectRef> Tasks;
    // The hub sound, on the hub's own source.
    std::shared_ptr<pf::AudioClip> hubSound;

    void OpenUIPanel();
    void CloseUIPanel();
    void CloseTasksPanelPanel();
    void Menu();
    void OpenCalibrateDisributor() { openTask(0); }
    void OpenPrimeShileds() { openTask(1); }
    void UnlockManifolds() { openTask(2); }
    void RecordTemperature() { openTask(3); }
    void StartReactor() { openTask(4); }
    void SwipeCard() { openTask(5); }
    void BuyDrinks() { openTask(6); }

    void start() override;

private:
    void playHubSound();
    void openTask(int index);
};

}  // namespace tasks
