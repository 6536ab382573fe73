#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tasks {

// One dial of the distributor: turns `speed` degrees every physics step while enabled and
// tells the chore when its marker touches the enabled target zone. Its marker is the
// contact shape on the dial, `markerRadius` canvas units from its centre at angle 0.
class RotateCircle : public pf::Component {
public:
    float speed = 0;  // degrees per physics step; negative turns clockwise

    // The picture of the marker, kept over the marker's shape as the dial turns (its colour
    // is the DialLook's).
    pf::ObjectRef markerView;
    float markerRadius = 100;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerStay(pf::Collider& other) override;
    void onTriggerExit(pf::Collider& other) override;

    // Where the marker is now, in canvas units from the dial's centre (y down).
    pf::Vec2 markerOffset() const;
};

}  // namespace tasks
