/*
 * Adjusts a camera's size or field of view to the screen shape. start() records the composed
 * values, and fit() then works from those on each update instead of from the current ones, so
 * repeated fitting does not drift.
 */
#include "app/camera_constant_width.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace app {

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    float hFovInRads = hFovInDeg * pf::kDeg2Rad;
    float vFovInRads = 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio);
    return vFovInRads * pf::kRad2Deg;
}

void CameraConstantWidth::start() {
    componentCamera = gameObject().getComponent<pf::Camera>();
    if (!componentCamera) {
        pf::log::warning("CameraConstantWidth on '" + gameObject().name + "' has no camera: nothing to fit");
        return;
    }
    initialSize = componentCamera->orthographicSize;
    // Checked before the division below. The replacement is written back to the public field, so
    // CameraWholeView reads the same ratio.
    if (DefaultResolution.x <= 0 || DefaultResolution.y <= 0) {
        pf::log::warning("CameraConstantWidth: reference resolution must be positive; using 720x1280");
        DefaultResolution = {720, 1280};
    }
    targetAspect = DefaultResolution.x / DefaultResolution.y;
    initialFov = componentCamera->fieldOfView;
    // Passing the inverse ratio turns the formula around, from vertical to horizontal: 60 degrees
    // at 720x1280 gives about 36.
    horizontalFov = CalcVerticalFov(initialFov, 1 / targetAspect);
    // Fit at once, so the first frame is already drawn with the fitted size.
    fit();
}

void CameraConstantWidth::update() { fit(); }

void CameraConstantWidth::fit() {
    if (!componentCamera) return;
    float aspect = componentCamera->aspect();
    if (!(aspect > 0)) return;  // no screen yet: keep the camera as composed
    float t = pf::clamp01(WidthOrHeight);
    if (componentCamera->orthographic) {
        // With size 5 composed at 0.5625, an aspect of 0.45 gives 6.25; the half width stays 6.25
        // * 0.45 = 2.8125.
        float constantWidthSize = initialSize * (targetAspect / aspect);
        componentCamera->orthographicSize = pf::lerp(constantWidthSize, initialSize, t);
    } else {
        float constantWidthFov = CalcVerticalFov(horizontalFov, aspect);
        componentCamera->fieldOfView = pf::lerp(constantWidthFov, initialFov, t);
    }
}

}  // namespace app
