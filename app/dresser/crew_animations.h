#pragma once
#include <string>

#include "platform/core/math.h"

namespace pf {
class Animator;
}

namespace app {

// The viewer character's seven animations, selected by the int parameter "currAnimation":
// 0 idle breathing, 1 walk, 2 run, 3 jump, 4 wave, 5 dance, 6 vanish. The animator's object
// needs a SpriteRenderer: the frames are whole crew pictures in `body` colour.
void addCrewAnimations(pf::Animator& animator, pf::Color body);

// State names in the order of "currAnimation".
const std::string& crewAnimationState(int index);

}  // namespace app
