#include "tasks/card.h"

#include <algorithm>

#include "app/mode_chrome.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tasks/card_manifold_temperature_texts.h"
#include "tasks/swipe_card.h"

namespace tasks {

pf::Vec2 Card::keptReachable(pf::Vec2 p) const {
    auto* rt = gameObject().getComponent<pf::RectTransform>();
    pf::Canvas* canvas = _canvas ? _canvas : (rt ? rt->canvas() : nullptr);
    if (!rt || !canvas) return p;
    pf::Vec2 half = rt->sizeDelta * 0.5f;
    pf::Vec2 area = canvas->size();
    area.y -= app::kBannerStrip;
    if (area.x > 2 * half.x) p.x = std::clamp(p.x, half.x, area.x - half.x);
    if (area.y > 2 * half.y) p.y = std::clamp(p.y, half.y, area.y - half.y);
    return p;
}

bool Card::accepting() const { return _swipeCard && _swipeCard->isGame; }

void Card::onBeginDrag(const pf::PointerEvent& e) {
    if (!accepting()) return;
    if (textInfo) text::setChoreText(textInfo->text, text::kSwipeInstruction);
    if (DragParent && gameObject().parent() != DragParent) gameObject().setParent(DragParent);
    placeAt(e.position);
}

void Card::onDrag(const pf::PointerEvent& e) {
    if (!accepting()) return;
    placeAt(e.position);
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
        pf::Vec3 world = cam->screenToWorldPoint(canvas->canvasToScreen(canvasPoint));
        gameObject().setPosition({world.x, world.y, gameObject().position().z});
    }
}

}  // namespace tasks
