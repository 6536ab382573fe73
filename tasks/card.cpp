/*
 * Moves a card with the player's finger and reports the checkpoints it crosses to the swipe chore.
 * Drag events place the card and set m_dragged; the next fixed step then casts the card's box from
 * its previous position to the current one, so points jumped over between two steps are found too.
 * Trigger callbacks keep m_inside, the checkpoints the card already sits in, which the sweep
 * skips.
 */
#include "tasks/card.h"

#include <algorithm>
#include <cmath>

#include "app/mode_chrome.h"

#include "platform/core/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tasks/chore_texts.h"
#include "tasks/swipe_card.h"
#include "tasks/swipe_point.h"

namespace tasks {

pf::Vec2 Card::keptReachable(pf::Vec2 p) const {
    auto* rt = gameObject().getComponent<pf::RectTransform>();
    pf::Canvas* canvas = _canvas ? _canvas : (rt ? rt->canvas() : nullptr);
    if (!rt || !canvas) return p;
    pf::Vec2 half = rt->sizeDelta * 0.5f;
    pf::Vec2 area = canvas->size();
    area.y -= app::kBannerStrip;
    // Clamping the centre by half the size keeps the whole card in view: a half width of 150 in an
    // area 720 wide allows x from 150 to 570. A card too big for the area is left unclamped on
    // that axis, since std::clamp needs low <= high.
    if (area.x > 2 * half.x) p.x = std::clamp(p.x, half.x, area.x - half.x);
    if (area.y > 2 * half.y) p.y = std::clamp(p.y, half.y, area.y - half.y);
    return p;
}

bool Card::accepting() const { return _swipeCard && _swipeCard->isGame; }

void Card::onBeginDrag(const pf::PointerEvent& e) {
    if (!accepting()) return;
    if (textInfo) text::kSwipeInstruction.apply(textInfo->text);
    // The parent changes before placeAt, which works out the anchored position from the current
    // parent's rectangle.
    if (DragParent && gameObject().parent() != DragParent) gameObject().setParent(DragParent);
    m_dragged = true;
    placeAt(e.position);
}

void Card::onDrag(const pf::PointerEvent& e) {
    if (!accepting()) return;
    m_dragged = true;
    placeAt(e.position);
}

void Card::onEndDrag(const pf::PointerEvent&) {
    // The way from the last step to where the finger let go is swept at the next step.
    if (accepting()) m_dragged = true;
}

void Card::onTriggerEnter(pf::Collider& other) {
    if (!other.gameObject().getComponent<SwipePoint>()) return;
    // Each collider is listed once, however often its entry is reported.
    for (auto& c : m_inside)
        if (c.get() == &other) return;
    m_inside.emplace_back(&other);
}

void Card::onTriggerExit(pf::Collider& other) {
    // Empty references are dropped along with the collider that was left.
    std::erase_if(m_inside, [&](const pf::Ref<pf::Collider>& c) { return !c || c.get() == &other; });
}

void Card::fixedUpdate() {
    if (m_dragged && m_hasLastStep && accepting()) sweepSinceLastStep();
    // Cleared on every step, so a move not made by dragging is never swept. The position is still
    // recorded, which gives the next sweep a fresh starting point; the first step can only record.
    m_dragged = false;
    pf::Vec3 p = gameObject().position();
    m_lastStep = {p.x, p.y};
    m_hasLastStep = true;
}

void Card::sweepSinceLastStep() {
    auto* box = gameObject().getComponent<pf::BoxCollider2D>();
    if (!box || !box->isActiveAndEnabled()) return;
    pf::Vec3 now3 = gameObject().position();
    pf::Vec2 now{now3.x, now3.y};
    pf::Vec2 way = now - m_lastStep;
    float length = way.length();
    // Written as a negation so that a NaN length is turned away as well as zero.
    if (!(length > 0)) return;
    pf::Vec3 s = gameObject().lossyScale();
    pf::Vec2 size{std::fabs(box->size.x * s.x), std::fabs(box->size.y * s.y)};
    for (const pf::RaycastHit2D& hit :
         pf::Physics2D::boxCastAll(m_lastStep + pf::Vec2{box->offset.x * s.x, box->offset.y * s.y}, size,
                                   gameObject().rotation(), way, length)) {
        auto* point = hit.collider->gameObject().getComponent<SwipePoint>();
        if (!point || !hit.collider->isTrigger) continue;
        bool sat = std::any_of(m_inside.begin(), m_inside.end(),
                               [&](const pf::Ref<pf::Collider>& c) { return c.get() == hit.collider; });
        if (sat) continue;
        if (!accepting()) return;  // the swipe just completed
        // The step's own contact report may name the one the card ends in again: the chore
        // takes each checkpoint once, in order.
        _swipeCard->SwipePointTrigger(point);
    }
}

void Card::placeAt(pf::Vec2 canvasPoint) {
    auto* rt = gameObject().getComponent<pf::RectTransform>();
    canvasPoint = keptReachable(canvasPoint);
    pf::GameObject* parent = gameObject().parent();
    pf::Rect parentRect;
    if (rt && parent && pf::layoutRectOf(*parent, parentRect)) {
        // Anchored at the parent's top-left corner, the centre sits at the point itself.
        rt->setAnchored({0, 0}, canvasPoint - pf::Vec2{parentRect.x, parentRect.y}, rt->sizeDelta);
    }
    pf::Camera* cam = pf::Camera::main();
    pf::Canvas* canvas = _canvas ? _canvas : (rt ? rt->canvas() : nullptr);
    if (cam && canvas) {
        // The sweep starts and ends at world positions, so the object is also moved in the world,
        // keeping its depth.
        pf::Vec3 world = cam->screenToWorldPoint(canvas->canvasToScreen(canvasPoint));
        gameObject().setPosition({world.x, world.y, gameObject().position().z});
    }
}

}  // namespace tasks
