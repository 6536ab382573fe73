/*
 * Deals number pictures to the buttons in awake, then judges each press by comparing the button's
 * picture with the one due at curr_count. The count is the only progress kept; the green tint also
 * marks which buttons are already done.
 */
#include "tasks/unlock_manifolds.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"

namespace tasks {

UnlockManifolds::UnlockManifolds() {
    bindMethod("CloseGame", [this] { CloseGame(); });
}

void UnlockManifolds::awake() {
    curr_count = 0;
    int buttons = static_cast<int>(Buttons.size());
    if (buttons > kButtons || static_cast<int>(ButtonSprite.size()) < buttons) {
        pf::log::warning("UnlockManifolds: " + std::to_string(buttons) + " buttons for " +
                         std::to_string(ButtonSprite.size()) + " number pictures; the extra buttons stay blank");
    }
    // Each button draws a picture index no earlier button holds: a random arrangement.
    for (int i = 0; i < buttons && i < kButtons; ++i) {
        // Draws again until the index is new. This ends because fewer than kButtons indices are
        // taken when button i draws.
        bool taken = true;
        while (taken) {
            arr_ind[i] = pf::Random::Range(0, kButtons);
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || arr_ind[j] == arr_ind[i];
        }
        if (Buttons[i] && arr_ind[i] < static_cast<int>(ButtonSprite.size()))
            Buttons[i]->sprite = ButtonSprite[arr_ind[i]];
    }
}

void UnlockManifolds::ClickButton(pf::UIImage* button) {
    // 11 is out of reach of normal counting, so it marks the finished chore and later presses do
    // nothing.
    if (curr_count == 11 || !button) return;
    // With curr_count 3 the fourth picture is due, wherever it was dealt. The range check comes
    // first so that ButtonSprite is not read past its end.
    bool right = curr_count >= 0 && curr_count < static_cast<int>(ButtonSprite.size()) &&
                 button->sprite == ButtonSprite[curr_count];
    if (right) {
        button->color = Green;
        ++curr_count;
        if (curr_count == kButtons) {
            play(Complete);
            curr_count = 11;
            setCompletedTitle();
            requestInterstitial();
        } else {
            play(TrueResult);
        }
    } else if (button->color != Green) {
        // Only a button that is not yet green gets here; pressing a green one again costs nothing
        // and makes no sound.
        play(FalseResult);
        for (auto* b : Buttons)
            if (b) b->color = White;
        curr_count = 0;
    }
}

void UnlockManifolds::play(const std::shared_ptr<pf::AudioClip>& clip) {
    playOn(gameObject().getComponent<pf::AudioSource>(), clip);
}

}  // namespace tasks
