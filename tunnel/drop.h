#pragma once
#include "platform/core/component.h"

namespace Corvane {

// A collectible in the channel; its radius serves placement and pickup.
class Drop : public pf::Component {
public:
    float collisionSize = 0;  // world units
    float CollisionSize() const { return collisionSize; }
};

}  // namespace Corvane
