/*
 * Recolours one dial each frame from the enabled flags of its connector and its rotation, keeping
 * no state of its own that could fall out of step.
 */
#include "tasks/dial_look.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "tasks/calibrate_disributor_logic.h"
#include "tasks/rotate_circle.h"

namespace tasks {

DialLook::State DialLook::state() const {
    // The connector is tested first, so a calibrated dial counts as calibrated even while its
    // rotation is still enabled.
    if (connector && connector->enabled()) return State::Calibrated;
    if (dial && dial->enabled()) return State::Live;
    return State::Waiting;
}

void DialLook::lateUpdate() {
    State s = state();
    pf::Color dim{colour.r * 0.42f, colour.g * 0.42f, colour.b * 0.46f, 1};
    if (face) face->color = s == State::Waiting ? dim : colour;
    if (target) target->color = s == State::Waiting ? kZoneIdle : kMarkerIn;
    if (marker) {
        pf::Color c = kMarkerIdle;
        if (s == State::Calibrated) c = kMarkerIn;
        // The chore's flag belongs to the one turning dial: only the live marker reads it.
        if (s == State::Live) c = CalibrateDisributorLogic::isTrigger ? kMarkerIn : kMarkerOut;
        marker->color = c;
    }
    // Calls setActive only when the frame's visibility has to change.
    if (liveFrame && liveFrame->activeSelf() != (s == State::Live)) liveFrame->setActive(s == State::Live);
}

}  // namespace tasks
