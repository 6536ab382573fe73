#pragma once

namespace pf {

// When a window's picture is drawn. While the player touches the game every changed picture
// is drawn; once nobody has touched it for a while (a scene left alone, its small looping
// animations still going) changed pictures are drawn a few times a second only, which looks
// the same to nobody watching closely and costs a fraction. Any input draws at once again.
class RestPacing {
public:
    static constexpr double kRestAfter = 3.0;       // seconds without input
    static constexpr double kRestPictureDt = 1.0 / 10;  // at rest: at most this often

    // Input this frame (a touch, a key, a held joystick) at time `now` (seconds).
    void frame(double now, bool input) {
        if (input || m_first) m_lastInput = now;
        m_first = false;
    }
    bool atRest(double now) const { return now - m_lastInput >= kRestAfter; }
    // The picture changed at `now`: draw it now?
    bool mayDraw(double now) const { return !atRest(now) || now - m_lastDrawn >= kRestPictureDt - 1e-3; }
    void drawn(double now) { m_lastDrawn = now; }

private:
    double m_lastInput = 0, m_lastDrawn = -1e9;
    bool m_first = true;
};

// Whether the player is doing anything this frame: a pointer or key change, a finger or key
// held, the on-screen joystick pushed.
bool inputActiveThisFrame();

}  // namespace pf
