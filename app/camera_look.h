#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace app {

// Makes its object (a camera) follow another object in the plane, standing at depth -10.
class CameraLook : public pf::Component {
public:
    pf::ObjectRef who;
    pf::Vec3 currPos{};

    void update() override;
};

}  // namespace app
