#pragma once

#include "platform/backend/rest_pacing.h"

namespace pf {

// How long a window's frame lasts. Frames follow the display rate (60 a second) even where
// presenting does not wait for it; after a second of unchanged pictures they slow to 20 a
// second, and once nobody has touched the game for a while the game's time goes on in steps
// of the pictures' rate at rest (RestPacing). Any event wakes the loop at once.
class FramePacing {
public:
    static constexpr double kTargetDt = 1.0 / 60;
    static constexpr double kRestingDt = 1.0 / 20;

    RestPacing& rest() { return m_rest; }
    // A frame ended, having drawn a new picture or not.
    void frameEnded(bool drew) { m_restingFrames = drew ? 0 : m_restingFrames + 1; }
    // More than a second without a new picture.
    bool atRest() const { return m_restingFrames > 60; }
    // The length the frame starting at game time `now` should take.
    double frameDt(double now) const;
    // Waits out what is left of a frame that has taken `spent` seconds so far.
    void waitRest(double now, double spent) const;

private:
    RestPacing m_rest;
    int m_restingFrames = 0;  // frames in a row with nothing new to show
};

}  // namespace pf
