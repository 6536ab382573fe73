/*
 * Eases one lift value between 0 and 1 from the animator's state, then derives both the tile's
 * height and the ring's alpha from it. Positions are reckoned from the rest position stored in
 * awake, so the shifts never add up over frames.
 */
#include "puzzle/tile_select.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace puzzle {

void TileSelect::addStates(pf::Animator& animator) {
    animator.addState({.name = kIdle});
    animator.addState({.name = kSelected});
    animator.addTransition(kIdle, kSelected, [](pf::Animator& a) { return a.getBool("Select"); });
    animator.addTransition(kSelected, kIdle, [](pf::Animator& a) { return !a.getBool("Select"); });
}

void TileSelect::awake() {
    m_animator = gameObject().getComponent<pf::Animator>();
    if (auto* rt = gameObject().getComponent<pf::RectTransform>()) m_rest = rt->anchoredPosition;
    if (ring) ring->color.a = 0;
}

void TileSelect::lateUpdate() {
    if (!m_animator || pf::time().timeScale <= 0) return;
    bool selected = m_animator->currentState() == kSelected;
    // Drawn after its neighbours while raised, so its ring is never under them.
    if (selected && m_lift == 0) gameObject().setAsLastSibling();
    // Eases up in about a tenth of a second, down a little faster.
    float dt = pf::time().deltaTime;
    // A full rise takes 1/9 s, a full fall 1/12 s; the clamp keeps a long frame from overshooting
    // either end.
    m_lift = std::clamp(m_lift + (selected ? dt * 9 : -dt * 12), 0.f, 1.f);
    if (auto* rt = gameObject().getComponent<pf::RectTransform>())
        rt->anchoredPosition = {m_rest.x, m_rest.y - std::round(rise * m_lift)};
    if (ring) {
        float pulse = selected ? 0.5f + 0.5f * std::sin(6.2831853f * pulseHz * m_animator->stateTime()) : 0.f;
        ring->color.a = m_lift * (0.72f + 0.28f * pulse);
    }
}

// A tile hidden half raised goes straight back to rest, and the zero lift lets its next selection
// bring it to the front again.
void TileSelect::onDisable() {
    m_lift = 0;
    if (auto* rt = gameObject().getComponent<pf::RectTransform>()) rt->anchoredPosition = m_rest;
    if (ring) ring->color.a = 0;
}

}  // namespace puzzle
