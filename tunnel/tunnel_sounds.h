#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"

// The tunnel mode's sounds, synthesized on first use and kept for the run.
namespace Corvane::sounds {

// A ball smashing into the hull: a low thump under a burst of metallic noise.
std::shared_ptr<pf::AudioClip> crash();
// A drop picked up: a quick bright two-note chime.
std::shared_ptr<pf::AudioClip> pickup();

}  // namespace Corvane::sounds
