/*
 * Recomputes the position and box size from the current rectangle, camera and canvas at each call
 * and remembers nothing between calls, so it can run at any time.
 */
#include "tasks/swipe_shape_sync.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace tasks {

void SwipeShapeSync::sync() {
    auto* rt = gameObject().getComponent<pf::RectTransform>();
    pf::Camera* cam = pf::Camera::main();
    pf::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !cam || !canvas) return;
    pf::Rect r = rt->rect();
    pf::Vec3 world = cam->screenToWorldPoint(canvas->canvasToScreen(r.center()));
    // Only x and y follow the rectangle; the object's own z is kept so that its depth stays as it
    // was.
    gameObject().setPosition({world.x, world.y, gameObject().position().z});
    if (auto* box = gameObject().getComponent<pf::BoxCollider2D>()) {
        float unitsPerCanvas = canvas->scaleFactor() / cam->pixelsPerUnit();
        pf::Vec3 s = gameObject().lossyScale();
        // Dividing by the object's scale cancels it: at scale 2 the box gets half the size. A
        // scale near zero counts as 1, which avoids a division by zero.
        float sx = std::fabs(s.x) > 1e-6f ? std::fabs(s.x) : 1.f;
        float sy = std::fabs(s.y) > 1e-6f ? std::fabs(s.y) : 1.f;
        box->size = {r.w * widthShare * unitsPerCanvas / sx, r.h * heightShare * unitsPerCanvas / sy};
    }
}

}  // namespace tasks
