#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace runner {

// One particle: drifts right at a random slow pace whatever the run is doing, and is
// removed once it reaches x = 4.
class Chastica : public pf::Component {
public:
    float speed = 0;
    pf::Vec3 direction{1, 0, 0};

    void start() override;
    void fixedUpdate() override;
    // Looks only: fades out over the last unit before it goes.
    void update() override;
};

}  // namespace runner
