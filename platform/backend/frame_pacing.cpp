/*
 * Chooses how long a frame should last, giving RestPacing precedence, then sleeps out the
 * remainder until an event arrives.
 */
#include "platform/backend/frame_pacing.h"

#include <SDL.h>

namespace pf {

double FramePacing::frameDt(double now) const {
    return m_rest.atRest(now) ? m_rest.restDt() : atRest() ? kRestingDt : kTargetDt;
}

void FramePacing::waitRest(double now, double spent) const {
    double pace = frameDt(now);
    if (spent < pace) SDL_WaitEventTimeout(nullptr, static_cast<int>((pace - spent) * 1000));
}

}  // namespace pf
