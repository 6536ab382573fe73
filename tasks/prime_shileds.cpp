/*
 * Deals a random pattern of red cells and counts them down as they are tapped. A cell's colour is
 * its only state, so taps are judged by comparing with White, while count tracks the reds left and
 * k picks the next gauge colour. When count reaches zero the chore completes and count becomes -1,
 * which fixedUpdate reads as the signal to spin the gauge.
 */
#include "tasks/prime_shileds.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"

namespace tasks {

void PrimeShileds::start() {
    k = 0;
    count = 0;
    if (Shileds.size() < static_cast<size_t>(kMinRed)) {
        // Too few cells for a pattern of three: one draw, whatever it gives.
        pf::log::error("PrimeShileds: " + std::to_string(Shileds.size()) + " cells, at least 3 are needed");
        drawPattern();
        return;
    }
    do drawPattern();
    while (count < kMinRed);
}

void PrimeShileds::drawPattern() {
    count = 0;
    // Whitening comes first because start may draw several times; reds left from a rejected draw
    // would not be in count.
    for (auto& cell : Shileds)
        if (cell) cell->color = White;
    for (auto& cell : Shileds) {
        int r = pf::Random::Range(1, 100);
        if (r <= 49 && count != kMaxRed && cell) {
            cell->color = Red;
            ++count;
        }
    }
}

void PrimeShileds::play(const std::shared_ptr<pf::AudioClip>& clip) {
    playOn(gameObject().getComponent<pf::AudioSource>(), clip);
}

void PrimeShileds::setGauge(int stade) {
    if (!Gauge) return;
    if (stade < 0 || stade >= static_cast<int>(BlueStades.size())) {
        pf::log::warning("PrimeShileds: no gauge colour " + std::to_string(stade));
        return;
    }
    Gauge->color = BlueStades[static_cast<size_t>(stade)];
}

void PrimeShileds::ClickShiled(pf::UIImage* Shiled) {
    if (!Shiled || Shiled->color == White) return;
    // The last red skips this sound, leaving the completion clip to play alone.
    if (count != 1) play(TrueResult);
    // k is used before it grows: three reds show colours 0, 1 and 2, then complete sets 5.
    setGauge(k);
    ++k;
    Shiled->color = White;
    --count;
    if (count == 0) complete();
}

void PrimeShileds::complete() {
    count = -1;
    play(Complete);
    setCompletedTitle();
    setGauge(5);
    requestInterstitial();
}

void PrimeShileds::fixedUpdate() {
    if (count < 0 && GaugeObj) GaugeObj->localRotation += kSpinPerStep;
}

}  // namespace tasks
