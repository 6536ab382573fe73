#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"

namespace pf::sounds {

// The game's sounds, synthesized on first use and cached for the run. Each is shaped with
// envelopes and a few harmonics and normalised below full scale, so none clips even when a
// few play at once. Clip names are the function names ("click", "keyBeep3", "music").
std::shared_ptr<AudioClip> click();
std::shared_ptr<AudioClip> victory();
std::shared_ptr<AudioClip> defeat();
std::shared_ptr<AudioClip> footstep();
std::shared_ptr<AudioClip> jump();
std::shared_ptr<AudioClip> fall();
std::shared_ptr<AudioClip> kill();
std::shared_ptr<AudioClip> keyBeep(int i);  // a tone per key; i picks a note of a pentatonic scale
std::shared_ptr<AudioClip> success();
std::shared_ptr<AudioClip> error();
std::shared_ptr<AudioClip> completion();
// A calm loop (pads, bass and an arpeggio) whose end runs seamlessly into its start.
std::shared_ptr<AudioClip> musicLoop();

constexpr int kSampleRate = 44100;

}  // namespace pf::sounds
