/*
 * Runs a memory game as alternating phases: ShowPassword plays the first currStepPassword keys,
 * then opens the keypad, and ClickButton checks the answers. Each finished stage or mistake closes
 * the keypad and schedules the next show by name, so only one phase is active at a time.
 * Completion is also reached through ShowPassword, once the stage number passes the last.
 */
#include "tasks/start_reactor.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace tasks {

StartReactor::StartReactor() {
    // The name must match the string passed to invoke, which is how the delayed call finds this
    // method.
    bindMethod("StrtCorFromSec", [this] { StrtCorFromSec(); });
}

void StartReactor::start() {
    currStepPassword = 1;
    playerStep = 0;
    GeneratePassword();
    invoke("StrtCorFromSec", kFirstShowDelay);
}

void StartReactor::GeneratePassword() {
    // One draw per display key; the password is a random order of all nine.
    int keys = static_cast<int>(LeftPanelButtons.size());
    if (keys != kKeys) pf::log::warning("StartReactor: " + std::to_string(keys) + " display keys, expected 9");
    keys = std::min(keys, kKeys);
    arrPassword.assign(kKeys, 0);
    for (int i = 0; i < keys; ++i) {
        // Draws again until the value differs from all earlier ones: after 4 and 7, another 4 is
        // rejected. This ends because there are never more slots than values.
        bool repeated = true;
        while (repeated) {
            arrPassword[static_cast<size_t>(i)] = pf::Random::Range(0, kKeys);
            repeated = false;
            for (int j = 0; j < i; ++j)
                if (arrPassword[static_cast<size_t>(j)] == arrPassword[static_cast<size_t>(i)]) repeated = true;
        }
    }
}

void StartReactor::StrtCorFromSec() { startCoroutine(ShowPassword()); }

void StartReactor::play(const std::shared_ptr<pf::AudioClip>& clip) {
    playOn(gameObject().getComponent<pf::AudioSource>(), clip);
}

void StartReactor::light(const std::vector<pf::ObjectRef>& list, int index, bool on) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return;
    list[static_cast<size_t>(index)]->setActive(on);
}

pf::Task StartReactor::ShowPassword() {
    if (currStepPassword > kStages) {
        play(AudioComplete);
        isGame = false;
        setCompletedTitle();
        requestInterstitial();
        co_return;
    }
    playerStep = 0;
    for (int i = 0; i < currStepPassword; ++i) {
        int key = arrPassword[static_cast<size_t>(i)];
        play(AudioStep);
        light(LeftPanelLamps, i, true);
        light(LeftPanelButtons, key, true);
        co_await pf::wait(kKeyLitTime);
        // Only the key goes dark; the stage lamp stays lit as a progress mark.
        light(LeftPanelButtons, key, false);
    }
    isEnter = true;
}

void StartReactor::ClickButton(int key) {
    if (!isEnter || !isGame) return;
    // The password holds 0 to 8 while the keypad sends 1 to 9, so a stored 4 is answered by 5.
    if (playerStep >= 0 && playerStep < kKeys && key == arrPassword[static_cast<size_t>(playerStep)] + 1) {
        play(AudioTrueResult);
        light(RightPanelLamps, playerStep, true);
        ++playerStep;
        if (playerStep == currStepPassword) {
            isEnter = false;
            ++currStepPassword;
            invoke("StrtCorFromSec", kPause);
        }
        return;
    }
    play(AudioFalseResult);
    for (int i = 0; i < kStages; ++i) {
        light(LeftPanelLamps, i, false);
        light(RightPanelLamps, i, false);
    }
    // Closing the keypad here stops further taps from scheduling more shows during the pause;
    // playerStep is reset by the next show.
    isEnter = false;
    currStepPassword = 1;
    invoke("StrtCorFromSec", kPause);
}

}  // namespace tasks
