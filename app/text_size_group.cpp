/*
 * Keeps a set of labels at one shared text size. Three parallel vectors hold each label, its
 * largest size and the box it was last measured in, so they must grow and shrink together. refit()
 * measures the texts and writes the smallest fitted size to the labels, while lateUpdate()
 * compares the boxes with the stored ones and calls it again after a change.
 */
#include "app/text_size_group.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/loaclization_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {

namespace {

pf::Vec2 boxOf(const pf::Text& t) {
    auto* rt = t.gameObject().getComponent<pf::RectTransform>();
    if (!rt) return {};
    pf::Rect r = rt->rect();
    return {r.w, r.h};
}

}  // namespace

void TextSizeGroup::add(pf::Text* label) {
    if (!label) return;
    m_labels.emplace_back(label);
    // Recorded before refit() overwrites style.size, because this value is the ceiling for later
    // fits.
    m_largest.push_back(label->style.size);
    m_boxes.push_back({});
    m_size = 0;
}

void TextSizeGroup::take(TextSizeGroup& other) {
    if (&other == this) return;
    for (size_t i = 0; i < other.m_labels.size(); ++i) {
        m_labels.push_back(other.m_labels[i]);
        m_largest.push_back(other.m_largest[i]);
        // An empty box differs from a laid-out one, so the next lateUpdate() refits the joined
        // group.
        m_boxes.push_back({});
    }
    other.m_labels.clear();
    other.m_largest.clear();
    other.m_boxes.clear();
    m_size = 0;
}

bool TextSizeGroup::holds(const pf::Text* label) const {
    for (auto& t : m_labels)
        if (t.get() == label) return true;
    return false;
}

void TextSizeGroup::setGrowth(float k) {
    if (std::abs(k - m_growth) < 0.001f) return;
    m_growth = k;
    refit();
}

void TextSizeGroup::lateUpdate() {
    for (size_t i = 0; i < m_labels.size(); ++i) {
        if (!m_labels[i]) continue;
        pf::Vec2 b = boxOf(*m_labels[i]);
        if (std::abs(b.x - m_boxes[i].x) > 0.5f || std::abs(b.y - m_boxes[i].y) > 0.5f) {
            refit();
            return;
        }
    }
}

void TextSizeGroup::refit() {
    pf::Renderer* r = pf::Renderer::current();
    if (!r || m_labels.empty()) return;
    float size = 0;
    for (size_t i = 0; i < m_labels.size(); ++i) {
        pf::Text* t = m_labels[i].get();
        if (!t) continue;
        m_boxes[i] = boxOf(*t);
        std::vector<std::string> variants;
        if (auto* lc = t->gameObject().getComponent<LoaclizationController>()) variants = {lc->RU, lc->EN, lc->SP};
        else variants = {t->text};
        pf::TextStyle st = t->style;
        // Scales the copy only; scaling the label's own minSize would compound the growth at each
        // refit.
        st.minSize *= m_growth;
        st.bestFit = true;
        for (const std::string& v : variants) {
            if (v.empty()) continue;
            // Only a size below the group's so far can change it: a text that fits at that
            // size costs one layout instead of a search from its own largest.
            st.size = size > 0 ? std::min(size, m_largest[i] * m_growth) : m_largest[i] * m_growth;
            // With growth 1.5, a label of largest size 40 starts at 60; if it fits at 50, one of
            // largest size 30 is tried from 45.
            float fitted = r->layoutText(v, st, m_boxes[i]).size;
            size = size <= 0 ? fitted : std::min(size, fitted);
        }
    }
    // With nothing measured, the labels keep the size they have.
    if (size <= 0) return;
    m_size = size;
    for (auto& t : m_labels)
        if (t) t->style.size = size;
}

void shareTextSize(const std::vector<pf::Button*>& buttons) {
    TextSizeGroup* first = nullptr;
    for (pf::Button* b : buttons) {
        if (!b) continue;
        auto* g = b->gameObject().getComponent<TextSizeGroup>();
        if (!g) continue;
        // The first group found takes in the others; meeting it again is harmless, since take()
        // ignores itself.
        if (!first) first = g;
        else first->take(*g);
    }
}

}  // namespace app
