#pragma once
#include "platform/core/component.h"

namespace maps {

// Figures lower on the map stand in front: the depth follows the height on the map.
class DepthSort : public pf::Component {
public:
    void lateUpdate() override;
};

}  // namespace maps
