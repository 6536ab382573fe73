/*
 * Sizes an orthographic camera so a reference frame fits the screen, centres it there and scales
 * the backdrop to cover the view. It repeats each frame, so a changed screen shape is picked up.
 */
#include "match3/board_camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace match3 {

float BoardCamera::fittedSize(pf::Vec2 ref, float aspect) {
    if (!(aspect > 0)) return ref.y / 2;
    // The larger half height wins: 7.2 x 12.8 at aspect 0.5 gives max(6.4, 7.2) = 7.2, so the
    // width still fits.
    return std::max(ref.y / 2, ref.x / aspect / 2);
}

void BoardCamera::fit() {
    auto* cam = gameObject().getComponent<pf::Camera>();
    if (!cam) return;
    float aspect = cam->aspect();
    cam->orthographicSize = fittedSize(referenceSize, aspect);
    gameObject().setPosition({centre, gameObject().position().z});
    if (auto* b = backdrop.get()) {
        float h = cam->orthographicSize * 2;
        float w = aspect > 0 ? h * aspect : backdropSize.x;
        float s = std::max(w / backdropSize.x, h / backdropSize.y);
        b->localScale = {s, s, 1};
        b->setPosition({centre, b->position().z});
    }
}

}  // namespace match3
