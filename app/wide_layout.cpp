/*
 * Adapts a canvas and its already built elements to a screen wider than tall. The canvas gets its
 * reference resolution first, then arrange() repositions direct children by their centres, and
 * scaleTree() resizes a whole subtree. A square screen counts as portrait.
 */
#include "app/wide_layout.h"

#include "app/mode_chrome.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app::wide {

bool active() {
    pf::Vec2 s = pf::ui::screenSize();
    return s.x > s.y;
}

void useWideCanvas(pf::GameObject* canvas) {
    if (!active() || !canvas) return;
    if (auto* c = canvas->getComponent<pf::Canvas>()) c->referenceResolution = kReference;
}

float bannerStrip(pf::GameObject* canvas) {
    auto* c = canvas ? canvas->getComponent<pf::Canvas>() : nullptr;
    if (!c || c->scaleFactor() <= 0) return kBannerStrip;
    // Converts between canvas units: a canvas with twice the reference scale needs half as many
    // units for the same strip.
    return kBannerStrip * pf::ui::referenceScale() / c->scaleFactor();
}

void arrange(pf::GameObject* parent, pf::Vec2 portrait, pf::Vec2 wide,
             const std::function<pf::Vec2(const std::string& name, pf::Vec2 centre)>& where,
             const std::function<bool(const std::string& name)>& keep) {
    for (pf::GameObject* child : parent->children()) {
        if (keep && keep(child->name)) continue;
        auto* rt = child->getComponent<pf::RectTransform>();
        if (!rt || rt->anchorMin.x != rt->anchorMax.x || rt->anchorMin.y != rt->anchorMax.y) continue;
        // The offset from pivot to centre: a 100x40 element with pivot (0, 0) gives (50, 20), so a
        // target centre of (200, 100) becomes position (150, 80).
        pf::Vec2 pivotShift{(0.5f - rt->pivot.x) * rt->sizeDelta.x, (0.5f - rt->pivot.y) * rt->sizeDelta.y};
        pf::Vec2 centre{rt->anchorMin.x * portrait.x + rt->anchoredPosition.x + pivotShift.x,
                        rt->anchorMin.y * portrait.y + rt->anchoredPosition.y + pivotShift.y};
        pf::Vec2 to = where(child->name, centre);
        // Anchoring to the parent's corner keeps the new position independent of the resize below.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = to - pivotShift;
    }
    if (auto* rt = parent->getComponent<pf::RectTransform>()) rt->sizeDelta = wide;
}

void scaleTree(pf::GameObject* root, float k) {
    for (auto* rt : root->getComponentsInChildren<pf::RectTransform>(true)) {
        // The root keeps its own offset, so it scales in place around its pivot. Calling this
        // twice multiplies the factors.
        if (&rt->gameObject() != root) rt->anchoredPosition = rt->anchoredPosition * k;
        rt->sizeDelta = rt->sizeDelta * k;
    }
    for (auto* t : root->getComponentsInChildren<pf::Text>(true)) {
        t->style.size *= k;
        t->style.minSize *= k;
        t->style.outlineWidth *= k;
    }
}

}  // namespace app::wide
