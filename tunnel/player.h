#pragma once
#include "platform/core/component.h"

namespace Corvane {

// A ball the player steers; its radius serves the wall and drop tests.
class Player : public pf::Component {
public:
    float collisionSize = 0;  // world units
    float CollisionSize() const { return collisionSize; }
};

}  // namespace Corvane
