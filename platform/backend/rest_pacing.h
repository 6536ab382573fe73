#pragma once
#include <algorithm>

namespace pf {

// When a window's picture is drawn. While the player touches the game every changed picture
// is drawn; once nobody has touched it for a while (a scene left alone, its small looping
// animations still going) changed pictures are drawn a few times a second only, which looks
// the same to nobody watching closely and costs a fraction. Any input draws at once again.
class RestPacing {
public:
    static constexpr double kRestAfter = 3.0;           // seconds without input
    static constexpr double kRestPictureDt = 1.0 / 10;  // at rest: at most this often,
    static constexpr double kRestShare = 0.03;          // and drawing at most this share of the time,
    static constexpr double kRestLongestDt = 0.25;      // but never fewer than 4 pictures a second

    // Input this frame (a touch, a key, a held joystick) at time `now` (seconds).
    void frame(double now, bool input) {
        if (input || m_first) m_lastInput = now;
        m_first = false;
    }
    bool atRest(double now) const { return now - m_lastInput >= kRestAfter; }
    // The picture changed at `now`: draw it now?
    bool mayDraw(double now) const { return !atRest(now) || now - m_lastDrawn >= restDt() - 1e-3; }
    // A picture was drawn at `now`, taking `seconds` of work.
    void drawn(double now, double seconds) {
        m_lastDrawn = now;
        m_drawCost = m_drawCost <= 0 ? seconds : 0.8 * m_drawCost + 0.2 * seconds;
    }
    // Time between pictures (and the game's steps) at rest.
    double restDt() const { return std::clamp(m_drawCost / kRestShare, kRestPictureDt, kRestLongestDt); }

private:
    double m_lastInput = 0, m_lastDrawn = -1e9, m_drawCost = 0;
    bool m_first = true;
};

// Whether the player is doing anything this frame: a pointer or key change, a finger or key
// held, the on-screen joystick pushed.
bool inputActiveThisFrame();

}  // namespace pf
