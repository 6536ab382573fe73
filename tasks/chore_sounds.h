#pragma once
#include <memory>

namespace pf {
class AudioClip;
}

// The chores' sounds, synthesized on first use and kept for the run.
namespace tasks::sounds {

std::shared_ptr<pf::AudioClip> hubChime();      // the hub: scene start and every hub button
std::shared_ptr<pf::AudioClip> keyPress();      // a console key
std::shared_ptr<pf::AudioClip> rightInput();    // a correct step
std::shared_ptr<pf::AudioClip> wrongInput();    // a wrong step
std::shared_ptr<pf::AudioClip> choreDone();     // a chore completed
std::shared_ptr<pf::AudioClip> sequenceStep();  // a shown step of a sequence

}  // namespace tasks::sounds
