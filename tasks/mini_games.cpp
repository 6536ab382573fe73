/*
 * Switches the hub's panels and chore objects on and off, with the open handlers all going through
 * openTask and the hub sound played by a shared helper.
 */
#include "tasks/mini_games.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tasks {

void MiniGames::start() { playHubSound(); }

void MiniGames::playHubSound() {
    auto* source = gameObject().getComponent<pf::AudioSource>();
    if (!source) return;
    // Without a hubSound the source plays whatever clip it already has.
    if (hubSound) source->clip = hubSound;
    source->play();
}

void MiniGames::OpenUIPanel() {
    if (UIPanel) UIPanel->setActive(true);
}

void MiniGames::CloseUIPanel() {
    playHubSound();
    if (UIPanel) UIPanel->setActive(false);
}

void MiniGames::CloseTasksPanelPanel() {
    playHubSound();
    if (TasksPanel) TasksPanel->setActive(false);
}

void MiniGames::Menu() { pf::engine().loadScene(0); }

void MiniGames::openTask(int index) {
    playHubSound();
    // The sound has already played by now, so a bad index or an empty entry is still heard, then
    // logged and ignored.
    if (index < 0 || index >= static_cast<int>(Tasks.size()) || !Tasks[index]) {
        pf::log::warning("MiniGames: no chore object at index " + std::to_string(index));
        return;
    }
    Tasks[index]->setActive(true);
}

}  // namespace tasks
