/*
 * Helpers for building a chore console on a wide screen. They are meant for build time:
 * useWideCanvas sets the canvas reference, scaleTree shrinks art that needs it, and arrange moves
 * the console's direct children and then resizes the console. Nothing is remembered between calls,
 * so scaling the same tree twice multiplies both factors.
 */
#include "tasks/wide_console.h"

#include "app/mode_chrome.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tasks/chore_look.h"

namespace tasks::wide {

bool active() {
    pf::Vec2 s = pf::ui::screenSize();
    // A square screen counts as portrait.
    return s.x > s.y;
}

void useWideCanvas(pf::GameObject* canvas) {
    if (!active()) return;
    if (auto* c = canvas->getComponent<pf::Canvas>()) c->referenceResolution = kReference;
}

float bannerStrip(pf::GameObject* canvas) {
    auto* c = canvas ? canvas->getComponent<pf::Canvas>() : nullptr;
    if (!c || c->scaleFactor() <= 0) return app::kBannerStrip;
    // The banner is laid out on a canvas of the portrait reference.
    return app::kBannerStrip * pf::ui::referenceScale() / c->scaleFactor();
}

void arrange(pf::GameObject* console, const std::function<pf::Vec2(const std::string& name, pf::Vec2 centre)>& where) {
    const pf::Vec2 portrait = look::kConsoleSize;
    for (pf::GameObject* child : console->children()) {
        if (child->name == "TitlePlate" || child->name == "CloseGame") continue;
        auto* rt = child->getComponent<pf::RectTransform>();
        // Differing anchors mean that the element stretches with the console, so it has no single
        // point to move.
        if (!rt || rt->anchorMin.x != rt->anchorMax.x || rt->anchorMin.y != rt->anchorMax.y) continue;
        // The step from the pivot to the centre: a 100 by 40 element with its pivot at 0, 0 gets
        // 50, 20. It is added to find the centre and taken off again when placing it.
        pf::Vec2 pivotShift{(0.5f - rt->pivot.x) * rt->sizeDelta.x, (0.5f - rt->pivot.y) * rt->sizeDelta.y};
        pf::Vec2 centre{rt->anchorMin.x * portrait.x + rt->anchoredPosition.x + pivotShift.x,
                        rt->anchorMin.y * portrait.y + rt->anchoredPosition.y + pivotShift.y};
        pf::Vec2 to = where(child->name, centre);
        // Anchoring at the top-left corner makes the new position independent of the console's
        // size, which changes below.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = to - pivotShift;
    }
    if (auto* rt = console->getComponent<pf::RectTransform>()) rt->sizeDelta = kConsoleSize;
}

void scaleTree(pf::GameObject* root, float k) {
    for (auto* rt : root->getComponentsInChildren<pf::RectTransform>(true)) {
        // The root keeps its place and only its descendants' offsets shrink towards it.
        if (&rt->gameObject() != root) rt->anchoredPosition = rt->anchoredPosition * k;
        rt->sizeDelta = rt->sizeDelta * k;
    }
    for (auto* t : root->getComponentsInChildren<pf::Text>(true)) {
        t->style.size *= k;
        t->style.minSize *= k;
        t->style.outlineWidth *= k;
    }
    for (auto* b : root->getComponentsInChildren<pf::BoxCollider2D>(true)) {
        b->size = b->size * k;
        b->offset = b->offset * k;
    }
    for (auto* c : root->getComponentsInChildren<pf::CircleCollider2D>(true)) {
        c->radius *= k;
        c->offset = c->offset * k;
    }
}

}  // namespace tasks::wide
