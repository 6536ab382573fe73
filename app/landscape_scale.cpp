/*
 * Rescales a subtree whenever the canvas's proportions change. Positions and sizes are captured
 * once, before the first scaling, and each new factor multiplies those originals, so repeated
 * changes don't add up. Elements added after the capture are left alone.
 */
#include "app/landscape_scale.h"

#include <algorithm>
#include <cmath>

#include "app/text_size_group.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {

// Groups are collected first because the text loop asks them which labels they hold; a label
// scaled here as well would be sized from two places.
void LandscapeScale::capture() {
    m_captured = true;
    auto* groups = &m_groups;
    for (auto* g : gameObject().getComponentsInChildren<TextSizeGroup>(true)) groups->emplace_back(g);
    for (auto* rt : gameObject().getComponentsInChildren<pf::RectTransform>(true))
        m_places.push_back({rt, rt->anchoredPosition, rt->sizeDelta});
    for (auto* t : gameObject().getComponentsInChildren<pf::Text>(true)) {
        bool grouped = false;
        for (auto& g : m_groups)
            if (g && g->holds(t)) grouped = true;
        // A group sizes its own labels (from the grown boxes and its grown largest size).
        if (!grouped) m_texts.push_back({t, t->style.size, t->style.minSize, t->style.outlineWidth});
    }
}

void LandscapeScale::lateUpdate() {
    auto* canvas = gameObject().getComponentInParent<pf::Canvas>();
    if (!canvas) return;
    pf::Vec2 s = canvas->size();
    // With `most` at 1.6, a 1200 by 1000 canvas gives 1.2, 1920 by 1080 is cut from 1.78 to 1.6,
    // and portrait gives 1.
    float k = s.y > 0 ? std::clamp(s.x / s.y, 1.f, std::max(1.f, most)) : 1.f;
    if (!m_captured) capture();
    if (std::abs(k - m_applied) < 0.01f) return;
    m_applied = k;
    for (auto& p : m_places)
        if (p.rt) {
            p.rt->anchoredPosition = p.position * k;
            p.rt->sizeDelta = p.size * k;
        }
    for (auto& t : m_texts)
        if (t.text) {
            t.text->style.size = t.size * k;
            t.text->style.minSize = t.minSize * k;
            t.text->style.outlineWidth = t.outline * k;
        }
    for (auto& g : m_groups)
        if (g) g->setGrowth(k);
}

}  // namespace app
