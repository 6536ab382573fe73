/*
 * Remembers where an object and its texture offsets stood after the last two fixed steps, and
 * works out what to draw between them. While enabled it is tracked by the current engine's
 * RenderSystem, if there is one. stepped() shifts the history, settle() restarts it after a move
 * made outside the steps, and the drawing queries only read it.
 */
#include "platform/render/interpolate.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"

namespace pf {

namespace {

Vec2 offsetOf(const std::shared_ptr<Material>& m) { return m ? m->mainTextureOffset : Vec2{0, 0}; }

// The shorter way round between two texture offsets that wrap at 1.
float wrapped(float d) { return d - std::round(d); }

}  // namespace

void Interpolate::onEnable() {
    // Forgets the old history, so a re-enabled object does not slide in from where it was
    // disabled.
    m_primed = false;
    if (Engine* e = Engine::current())
        if (auto* rs = e->system<RenderSystem>()) rs->track(*this);
}

void Interpolate::onDisable() {
    if (Engine* e = Engine::current())
        if (auto* rs = e->system<RenderSystem>()) rs->untrack(*this);
}

void Interpolate::stepped() {
    Vec2 now = gameObject().position().xy();
    m_offsets.resize(materials.size());
    if (!m_primed) {
        m_primed = true;
        m_place = {now, now, now};
        for (size_t i = 0; i < materials.size(); ++i) {
            Vec2 o = offsetOf(materials[i]);
            m_offsets[i] = {o, o, o};
        }
        return;
    }
    // The settled place becomes previous: steps ending at x 1, then 2, leave previous 1 and
    // current 2.
    m_place = {m_place.settled, now, now};
    for (size_t i = 0; i < materials.size(); ++i) {
        Vec2 o = offsetOf(materials[i]);
        m_offsets[i] = {m_offsets[i].settled, o, o};
    }
}

void Interpolate::settle() {
    Vec2 now = gameObject().position().xy();
    if (!m_primed || now != m_place.current) {
        m_primed = true;
        m_place = {now, now, now};
    }
    m_place.settled = now;
    m_offsets.resize(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        Vec2 o = offsetOf(materials[i]);
        if (o != m_offsets[i].current) m_offsets[i] = {o, o, o};
    }
}

bool Interpolate::between() const {
    if (!m_primed) return false;
    if (m_place.previous != m_place.current) return true;
    for (const Track& t : m_offsets)
        if (t.previous != t.current) return true;
    return false;
}

Vec2 Interpolate::drawnOffset(float share) const {
    // A place the last step did not set gets no correction. From 1 to 2 at share 0.25 the result
    // is -0.75, so 1.25 is drawn.
    if (!m_primed || gameObject().position().xy() != m_place.current) return {0, 0};
    // previous + (current - previous) * share, less current.
    return (m_place.previous - m_place.current) * (1 - share);
}

Vec2 Interpolate::drawnTextureOffset(size_t i, float share) const {
    if (i >= materials.size() || i >= m_offsets.size() || !materials[i]) return {0, 0};
    const Track& t = m_offsets[i];
    if (materials[i]->mainTextureOffset != t.current) return materials[i]->mainTextureOffset;
    // From 0.9 to 0.1 the raw difference -0.8 wraps to 0.2; at share 0.25 that draws -0.05, which
    // the floor below turns into 0.95.
    Vec2 d{wrapped(t.current.x - t.previous.x), wrapped(t.current.y - t.previous.y)};
    Vec2 drawn = t.current - d * (1 - share);
    // A repeating pattern looks the same a whole repeat on: kept in the range the steps keep.
    if (t.current.x >= 0 && t.current.x < 1) drawn.x -= std::floor(drawn.x);
    if (t.current.y >= 0 && t.current.y < 1) drawn.y -= std::floor(drawn.y);
    return drawn;
}

}  // namespace pf
