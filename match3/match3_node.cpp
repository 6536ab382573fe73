/*
 * Turns a tile's state into the scale, rotation and alpha its renderers draw with. The setters
 * store or restart a timer and redraw at once, update advances the timers, and applyVisuals
 * rebuilds the whole look from them, so no error builds up between frames.
 */
#include "match3/match3_node.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace match3 {

namespace {
constexpr float kPopSeconds = 0.16f;
constexpr float kPi = 3.14159265f;
}  // namespace

void Match3Node::showClearing(float progress) {
    m_clearing = progress;
    applyVisuals();
}

// Dropping the clearing progress matters because applyVisuals tests it first; left at zero or
// more, it would hide the growth.
void Match3Node::popIn() {
    m_pop = 0;
    m_clearing = -1;
    applyVisuals();
}

void Match3Node::showShuffle(float seconds) {
    // The floor keeps update's division by this value finite when zero is passed.
    m_shuffleSeconds = std::max(0.01f, seconds);
    m_shuffle = 0;
    applyVisuals();
}

void Match3Node::setHinted(bool on) {
    m_hinted = on;
    m_hintTime = 0;
    if (hintGlow) hintGlow->setActive(on);
    applyVisuals();
}

void Match3Node::onEnable() {
    m_pulse = 0;
    applyVisuals();
}

void Match3Node::update() {
    float dt = pf::time().deltaTime;
    // At 1 the growth counts as finished; a 0.04 s frame adds 0.04 / 0.16 = 0.25, so it takes four
    // of them.
    if (m_pop < 1) m_pop = std::min(1.f, m_pop + dt / kPopSeconds);
    if (m_shuffle < 1) m_shuffle = std::min(1.f, m_shuffle + dt / m_shuffleSeconds);
    if (m_hinted) m_hintTime += dt;
    if (highlight && highlight->activeSelf()) {
        m_pulse += dt;
        if (auto* hr = highlight->getComponent<pf::SpriteRenderer>()) {
            float s = 1.f + 0.05f * std::sin(m_pulse * 2 * kPi * 1.6f);
            hr->visualScale = {s, s};
        }
    } else {
        m_pulse = 0;
    }
    applyVisuals();
}

void Match3Node::applyVisuals() {
    float scale = 1;
    float rotation = 0;
    float alpha = 1;
    if (m_clearing >= 0) {
        // A found run swells and shakes, then shrinks away just before it is cleared.
        float t = std::clamp(m_clearing, 0.f, 1.f);
        // Both halves meet at scale 1 when t is 0.7: the swell peaks at 1.12 at t = 0.35, and the
        // shrink ends at 0.55.
        scale = t < 0.7f ? 1.f + 0.12f * std::sin(t / 0.7f * kPi) : 1.f - (t - 0.7f) / 0.3f * 0.45f;
        rotation = 9.f * std::sin(t * 6 * kPi) * (1 - t);
        alpha = t < 0.7f ? 1.f : 1.f - (t - 0.7f) / 0.3f * 0.5f;
    } else if (m_pop < 1) {
        // Ease out with a slight overshoot.
        float t = m_pop;
        scale = 0.35f + 0.65f * (1 - std::pow(1 - t, 3.f)) + 0.12f * std::sin(t * kPi);
    } else if (m_shuffle < 1) {
        // Shrinks while turning once round, and grows back in its new colour.
        float t = m_shuffle;
        float ease = t * t * (3 - 2 * t);
        scale = 1.f - 0.55f * std::sin(t * kPi);
        // A full turn ends upright, so falling back to rotation 0 once the timer reaches 1 shows
        // no jump.
        rotation = 360.f * ease;
    }
    float glow = 0;
    if (m_hinted) {
        // A slow breath (about one a second), small enough to read as a suggestion.
        glow = 0.5f - 0.5f * std::cos(m_hintTime * 2 * kPi * 0.9f);
        scale *= 1.f + 0.08f * glow;
    }
    if (hintGlow)
        if (auto* g = hintGlow->getComponent<pf::SpriteRenderer>()) {
            g->alpha = 0.35f + 0.65f * glow;
            g->visualScale = {1.f + 0.06f * glow, 1.f + 0.06f * glow};
        }
    for (auto* r : {sprite.get(), symbol.get()}) {
        if (!r) continue;
        r->visualScale = {scale, scale};
        r->visualRotation = rotation;
        r->alpha = alpha;
    }
}

}  // namespace match3
