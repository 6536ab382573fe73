#include "quiz/pop_in.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace quiz {

namespace {

// Ease-out with a small overshoot: 0 → 1, peaking just above 1 before it settles.
float easeOutBack(float t) {
    constexpr float c1 = 1.4f;
    constexpr float c3 = c1 + 1;
    float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

void PopIn::awake() {
    m_restScale = gameObject().localScale;
    if (auto* rt = gameObject().getComponent<pf::RectTransform>()) m_restPosition = rt->anchoredPosition;
}

void PopIn::onEnable() {
    if (duration <= 0) return;
    // The graphics of this element and its children, with the alpha they rest at.
    m_fades.clear();
    for (auto* g : gameObject().getComponentsInChildren<pf::Graphic>(true)) m_fades.push_back({g, g->color.a});
    m_elapsed = 0;
    m_playing = true;
    apply(0);
}

void PopIn::update() {
    if (!m_playing) return;
    m_elapsed += pf::time().deltaTime;
    float t = (m_elapsed - delay) / duration;
    if (t >= 1) {
        rest();
        return;
    }
    apply(std::max(0.f, t));
}

void PopIn::onDisable() {
    // Hidden mid-way (the next question comes at once): leave it at rest, ready to replay.
    if (m_playing) rest();
}

float PopIn::progress() const {
    if (!m_playing) return 1;
    return std::clamp((m_elapsed - delay) / duration, 0.f, 1.f);
}

void PopIn::apply(float t) {
    float k = easeOutBack(t);
    if (style == Style::Grow) {
        float s = startScale + (1 - startScale) * k;
        gameObject().localScale = {m_restScale.x * s, m_restScale.y * s, m_restScale.z};
    } else if (auto* rt = gameObject().getComponent<pf::RectTransform>()) {
        rt->anchoredPosition = {m_restPosition.x + std::round(slideFrom * (1 - k)), m_restPosition.y};
    }
    float a = std::clamp(t * 2, 0.f, 1.f);  // fully opaque half-way, so text is soon readable
    for (auto& f : m_fades) f.graphic->color.a = f.alpha * a;
}

void PopIn::rest() {
    m_playing = false;
    gameObject().localScale = m_restScale;
    if (style == Style::Slide)
        if (auto* rt = gameObject().getComponent<pf::RectTransform>()) rt->anchoredPosition = m_restPosition;
    for (auto& f : m_fades) f.graphic->color.a = f.alpha;
    m_fades.clear();
}

}  // namespace quiz
