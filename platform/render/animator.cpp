/*
 * Runs an object's animation states and turns the current one into a sprite frame and visual
 * offsets. Each lateUpdate advances the state's clock, lets at most one transition fire, then
 * calls apply, which computes the pose afresh from that clock, so nothing accumulates between
 * frames. Conditions call back into the getters, and getTrigger notes which triggers were read so
 * that lateUpdate can consume them. start and play also call apply, so the pose shows without
 * waiting for the next lateUpdate.
 */
#include "platform/render/animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace pf {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

bool Animator::getBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
    auto it = m_ints.find(name);
    return it != m_ints.end() ? it->second : 0;
}

float Animator::getFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : 0.f;
}

// Reading does not clear the trigger: its name is only noted while lateUpdate runs a condition, so
// a call from elsewhere consumes nothing.
bool Animator::getTrigger(const std::string& name) {
    bool set = m_triggers.count(name) > 0;
    if (set && m_readTriggers) m_readTriggers->push_back(name);
    return set;
}

void Animator::addState(AnimState s) {
    for (auto& existing : m_states)
        if (existing.name == s.name) {
            log::warning("Animator: state '" + s.name + "' added twice; the later one replaces it");
            // Replaced in place, so a current state of this name stays current and its clock runs
            // on.
            existing = std::move(s);
            return;
        }
    if (m_current.empty()) m_current = s.name;
    m_states.push_back(std::move(s));
}

void Animator::addTransition(std::string from, std::string to, Condition condition) {
    // Calling an empty std::function throws, so it is refused here rather than in lateUpdate.
    if (!condition) {
        log::warning("Animator: transition " + from + " -> " + to + " has no condition; ignored");
        return;
    }
    m_transitions.push_back({std::move(from), std::move(to), std::move(condition)});
}

bool Animator::hasState(const std::string& name) const {
    for (auto& s : m_states)
        if (s.name == name) return true;
    return false;
}

// The pointer goes into m_states, so a later addState may invalidate it. Null while no state was
// added.
const AnimState* Animator::state() const {
    for (auto& s : m_states)
        if (s.name == m_current) return &s;
    return nullptr;
}

void Animator::play(const std::string& name) {
    if (!hasState(name)) {
        log::warning("Animator on '" + gameObject().name + "': no state '" + name + "'");
        return;
    }
    m_current = name;
    m_clock = 0;
    apply();
}

void Animator::start() { apply(); }

void Animator::lateUpdate() {
    // A stopped clock stops the state machine too: nothing moves or switches while paused.
    if (pf::time().timeScale <= 0) return;
    m_clock += pf::time().deltaTime;
    std::vector<std::string> read;
    for (auto& t : m_transitions) {
        // Without the "*" test, a condition that stays true would re-enter its target each frame
        // and hold the clock at 0. A named source equal to its target does restart the state.
        if (t.from == "*" ? t.to == m_current : t.from != m_current) continue;
        read.clear();
        m_readTriggers = &read;
        bool go = t.condition(*this);
        m_readTriggers = nullptr;
        if (!go) continue;
        // Only triggers this condition really read are spent; one skipped by a short-circuited &&
        // stays set.
        for (auto& name : read) m_triggers.erase(name);
        if (!hasState(t.to)) {
            if (m_warnedTargets.insert(t.to).second)
                log::warning("Animator on '" + gameObject().name + "': transition to unknown state '" + t.to + "'");
            break;
        }
        m_current = t.to;
        m_clock = 0;
        break;
    }
    apply();
}

void Animator::onDisable() {
    std::vector<SpriteRenderer*> renderers;
    collectRenderers(gameObject(), renderers);
    for (auto* r : renderers) {
        r->resetVisuals();
        r->visualRoot = nullptr;
    }
}

// A child with its own Animator is skipped with its whole subtree, so two animators don't
// overwrite each other's values.
void Animator::collectRenderers(GameObject& o, std::vector<SpriteRenderer*>& out) const {
    for (auto* r : o.getComponents<SpriteRenderer>()) out.push_back(r);
    for (GameObject* c : o.children())
        if (!c->getComponent<Animator>()) collectRenderers(*c, out);
}

void Animator::apply() {
    const AnimState* s = state();
    if (!s) return;
    float t = m_clock;
    if (!s->frames.empty()) {
        if (auto* own = gameObject().getComponent<SpriteRenderer>()) {
            long n = static_cast<long>(s->frames.size());
            long i = s->fps > 0 ? static_cast<long>(std::floor(t * s->fps)) : 0;
            // With 4 frames at 8 fps, t = 0.6 gives i = 4: looping wraps to frame 0, otherwise
            // frame 3 is held.
            i = s->loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1);
            if (s->frames[i]) own->sprite = s->frames[i];
        }
    }
    Vec2 offset{0, s->bobAmplitude * std::sin(kTwoPi * s->bobFrequency * t)};
    // The absolute sine makes one hop per half wave: at 2 hops per second it peaks at t = 0.25 and
    // lands at 0.5.
    if (s->hopHeight != 0) offset.y += s->hopHeight * std::abs(std::sin(3.14159265f * s->hopFrequency * t));
    float sq = s->squash * std::sin(kTwoPi * s->squashFrequency * t);
    float pulse = 1 + s->scalePulse * std::sin(kTwoPi * s->scalePulseFrequency * t);
    Vec2 scale{(1 + sq) * pulse, (1 - sq) * pulse};
    float rotation = s->rotateSpeed * t + s->swing * std::sin(kTwoPi * s->swingFrequency * t);
    float alpha = 1;
    // Fades start from 1 on entry: fadeTo 0 over 2 seconds gives 0.75 at t = 0.5. A state without
    // a fade puts alpha back to 1.
    if (s->fadeTo >= 0) alpha = s->fadeDuration > 0 ? lerp(1.f, s->fadeTo, clamp01(t / s->fadeDuration)) : s->fadeTo;

    std::vector<SpriteRenderer*> renderers;
    collectRenderers(gameObject(), renderers);
    for (auto* r : renderers) {
        r->visualOffset = offset;
        r->visualScale = scale;
        r->visualRotation = rotation;
        r->alpha = alpha;
        r->visualRoot = &gameObject();
    }
}

}  // namespace pf
