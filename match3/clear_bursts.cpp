/*
 * Plays short spark animations on a fixed pool of sprites. burst takes an inactive sprite, or the
 * longest-running one when none is free, and update ages, animates and finally deactivates it,
 * which returns it to the pool.
 */
#include "match3/clear_bursts.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace match3 {

void ClearBursts::burst(pf::Vec2 at, pf::Color color) {
    pf::SpriteRenderer* r = nullptr;
    for (auto& p : pool)
        if (p && !p->gameObject().activeSelf()) {
            r = p.get();
            break;
        }
    if (!r) {  // all busy: reuse the oldest
        if (m_live.empty()) return;
        // New bursts go to the back and removal keeps the order, so the front is the oldest.
        r = m_live.front().r.get();
        m_live.erase(m_live.begin());
        if (!r) return;
    }
    r->gameObject().setPosition({at, r->gameObject().position().z});
    r->color = color;
    r->gameObject().setActive(true);
    m_live.push_back({r, 0});
}

void ClearBursts::update() {
    float dt = pf::time().deltaTime;
    for (auto& l : m_live) {
        l.age += dt;
        if (!l.r) continue;
        float t = std::min(1.f, l.age / seconds);
        // Grows quickly, then slows: 0.55 at t = 0, about 1.11 at t = 0.5 and 1.3 at t = 1.
        float s = 0.55f + 0.75f * (1 - (1 - t) * (1 - t));
        l.r->visualScale = {s, s};
        l.r->visualRotation = 40 * t;
        l.r->alpha = 1 - t * t;
        if (t >= 1) l.r->gameObject().setActive(false);
    }
    std::erase_if(m_live, [](const Live& l) { return !l.r || !l.r->gameObject().activeSelf(); });
}

}  // namespace match3
