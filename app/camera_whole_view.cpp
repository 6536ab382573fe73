/*
 * Switches the camera fit between width and height by screen shape and widens the backdrop to
 * match. It only sets the blend; CameraConstantWidth applies it in its own update.
 */
#include "app/camera_whole_view.h"

#include "app/camera_constant_width.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace app {

float CameraWholeView::blendFor(float aspect, float targetAspect) { return aspect > targetAspect ? 1.f : 0.f; }

void CameraWholeView::update() {
    if (!fit) fit = gameObject().getComponent<CameraConstantWidth>();
    auto* cam = gameObject().getComponent<pf::Camera>();
    if (!fit || !cam) return;
    const float target = fit->DefaultResolution.y > 0 ? fit->DefaultResolution.x / fit->DefaultResolution.y : 0.5625f;
    const float aspect = cam->aspect();
    if (!(aspect > 0)) return;
    fit->WidthOrHeight = blendFor(aspect, target);
    if (!backdrop) return;
    // The scale is recorded once, because growing the already enlarged one would compound on each
    // update.
    if (!m_captured) {
        m_captured = true;
        m_backdropScale = backdrop->localScale;
    }
    // An aspect of 1.125 against 0.5625 doubles the backdrop.
    const float grow = target > 0 && aspect > target ? aspect / target : 1.f;
    backdrop->localScale = {m_backdropScale.x * grow, m_backdropScale.y * grow, m_backdropScale.z};
}

}  // namespace app
