#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"

// The board's sounds, synthesized on first use and kept for the run.
namespace match3::sounds {

// A swap that makes a run: a bright rising chime.
std::shared_ptr<pf::AudioClip> match();
// A swap that makes none: a soft low thud.
std::shared_ptr<pf::AudioClip> noMatch();
// One tile cleared: a short pop (several play at once, so it is quiet and brief).
std::shared_ptr<pf::AudioClip> pop();
// No move left and the board reshuffles: a soft swirl of noise under a quick rising arpeggio.
std::shared_ptr<pf::AudioClip> shuffle();

}  // namespace match3::sounds
