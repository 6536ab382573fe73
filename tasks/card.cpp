#include "tasks/card.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tasks/card_texts.h"
#include "tasks/swipe_card.h"

namespace tasks {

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
