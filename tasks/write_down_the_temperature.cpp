/*
 * Draws a reading and a nearby wrong log value, then lets the buttons step the log value until the
 * two match. Both buttons go through step, which updates the number and calls Check, so the chore
 * completes on the matching press with no separate confirmation. Game gates the presses from awake
 * until completion.
 */
#include "tasks/write_down_the_temperature.h"

#include <cstdlib>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tasks {

WriteDownTheTemperature::WriteDownTheTemperature() {
    bindMethod("ClickUp", [this] { ClickUp(); });
    bindMethod("ClickDown", [this] { ClickDown(); });
    bindMethod("Check", [this] { Check(); });
    bindMethod("CloseGame", [this] { CloseGame(); });
}

void WriteDownTheTemperature::awake() {
    Game = true;
    GenerateTemp();
}

void WriteDownTheTemperature::GenerateTemp() {
    int t = pf::Random::Range(10, 500);
    // Starting equal to the reading makes the loop run at least once. With a reading of 100, a
    // draw of 93 is only 7 off and is drawn again, while 87 is 13 off and is kept.
    int logged = t;
    while (std::abs(t - logged) < 10) {
        int r1 = pf::Random::Range(10, 20);
        int r2 = pf::Random::Range(10, 20);
        logged = pf::Random::Range(t - r1, t + r2);
    }
    int s = pf::Random::Range(0, 101);
    // 51 of the 101 possible draws make the reading negative. Flipping both values keeps the
    // distance between them.
    if (s < 51) {
        t = -t;
        logged = -logged;
    }
    temperatureValue = t;
    currTemperature = logged;
    // Only a hot reading swaps the picture; for a cold one the panel keeps the picture it was
    // built with.
    if (temperatureValue >= 1 && HotPanel)
        if (auto* panel = gameObject().getComponent<pf::UIImage>()) panel->sprite = HotPanel;
    if (currTemperatureText) currTemperatureText->text = std::to_string(currTemperature);
    if (readingTemperatureText) readingTemperatureText->text = std::to_string(temperatureValue) + "°";
}

void WriteDownTheTemperature::ClickUp() { step(1); }
void WriteDownTheTemperature::ClickDown() { step(-1); }

void WriteDownTheTemperature::step(int by) {
    if (!Game) return;
    play(TrueResult);
    currTemperature += by;
    if (currTemperatureText) currTemperatureText->text = std::to_string(currTemperature);
    Check();
}

void WriteDownTheTemperature::Check() {
    if (currTemperature != temperatureValue) return;
    // Check is public: a second call after completion must not complete twice.
    if (!Game) return;
    // Cleared before completing, so that a call back into step or Check during completion finds
    // the chore closed.
    Game = false;
    completeChore(gameObject().getComponent<pf::AudioSource>(), Complete);
}

void WriteDownTheTemperature::play(const std::shared_ptr<pf::AudioClip>& clip) {
    playOn(gameObject().getComponent<pf::AudioSource>(), clip);
}

}  // namespace tasks
