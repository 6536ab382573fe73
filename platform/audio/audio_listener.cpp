/*
 * Holds the one listener volume, treats NaN as silence because clamping would let it through, and
 * passes changes on.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"

namespace pf {

namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::setVolume(float v) {
    g_volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    AudioSystem::applyMasterVolume();
}

}  // namespace pf
