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

void Match3Node::popIn() {
    m_pop = 0;
    m_clearing = -1;
    applyVisuals();
}

void Match3Node::onEnable() {
    m_pulse = 0;
    applyVisuals();
}

void Match3Node::update() {
    float dt = pf::time().deltaTime;
    if (m_pop < 1) m_pop = std::min(1.f, m_pop + dt / kPopSeconds);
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
        scale = t < 0.7f ? 1.f + 0.12f * std::sin(t / 0.7f * kPi) : 1.f - (t - 0.7f) / 0.3f * 0.45f;
        rotation = 9.f * std::sin(t * 6 * kPi) * (1 - t);
        alpha = t < 0.7f ? 1.f : 1.f - (t - 0.7f) / 0.3f * 0.5f;
    } else if (m_pop < 1) {
        // Ease out with a slight overshoot.
        float t = m_pop;
        scale = 0.35f + 0.65f * (1 - std::pow(1 - t, 3.f)) + 0.12f * std::sin(t * kPi);
    }
    for (auto* r : {sprite.get(), symbol.get()}) {
        if (!r) continue;
        r->visualScale = {scale, scale};
        r->visualRotation = rotation;
        r->alpha = alpha;
    }
}

}  // namespace match3
