#pragma once
#include <memory>
#include <vector>

namespace pf {
class AudioClip;
}

namespace runner::sounds {

// Footfalls on the metal walkway: a few variants, so a run does not tick like a clock.
const std::vector<std::shared_ptr<pf::AudioClip>>& steps();
// A short downward "game over" phrase for the lose panel.
std::shared_ptr<pf::AudioClip> lose();

}  // namespace runner::sounds
