#pragma once
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace pf {

// One state of an Animator: a frame sequence plus procedural motion, all on the state's own
// clock (seconds since it was entered). Motion terms add up; a zero amplitude is off.
struct AnimState {
    std::string name;
    std::vector<SpriteRef> frames;  // empty: the sprite is left as it is
    float fps = 8;
    bool loop = true;  // false: holds the last frame

    float bobAmplitude = 0;  // world units, up and down
    float bobFrequency = 1;  // Hz
    float squash = 0;        // relative: x widens as y shrinks
    float squashFrequency = 2;
    float rotateSpeed = 0;  // degrees per second, counter-clockwise
    float swing = 0;        // degrees either way
    float swingFrequency = 1;
    float fadeTo = -1;  // alpha reached after fadeDuration; < 0: no fade
    float fadeDuration = 0;
    float scalePulse = 0;  // relative, both axes
    float scalePulseFrequency = 1;
    float hopHeight = 0;     // world units, hops up from the rest position
    float hopFrequency = 2;  // hops per second
};

}  // namespace pf
