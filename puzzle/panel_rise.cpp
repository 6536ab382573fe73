/*
 * Slides a panel to its resting place each time it is enabled, measuring each offset from the
 * position stored in awake so that repeated showings do not drift.
 */
#include "puzzle/panel_rise.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace puzzle {

void PanelRise::awake() {
    if (auto* rt = gameObject().getComponent<pf::RectTransform>()) m_rest = rt->anchoredPosition;
}

void PanelRise::onEnable() {
    for (auto& o : standsFor)
        if (o) o->setActive(false);
    m_elapsed = 0;
    // A duration of zero or less skips the motion, which also keeps update from dividing by it.
    m_playing = duration > 0;
    place(m_playing ? from : 0);
}

void PanelRise::update() {
    if (!m_playing) return;
    m_elapsed += pf::time().deltaTime;
    float t = m_elapsed / duration;
    if (t >= 1) {
        m_playing = false;
        place(0);
        return;
    }
    // Ease-out with a slight overshoot.
    constexpr float c1 = 1.4f, c3 = c1 + 1;
    float u = t - 1;
    // k runs from 0 to 1 and passes 1 on the way: at t = 0.5 it is 1 - 0.3 + 0.35 = 1.05, so from
    // = 140 gives -7.
    float k = 1 + c3 * u * u * u + c1 * u * u;
    place(from * (1 - k));
}

void PanelRise::onDisable() {
    for (auto& o : standsFor)
        if (o) o->setActive(true);
    m_playing = false;
    place(0);
}

void PanelRise::place(float offset) {
    if (auto* rt = gameObject().getComponent<pf::RectTransform>())
        rt->anchoredPosition = {m_rest.x, m_rest.y + std::round(offset)};
}

}  // namespace puzzle
