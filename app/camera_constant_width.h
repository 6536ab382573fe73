#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {
class Camera;
}

namespace app {

// Keeps the width a scene was composed for visible on narrower and wider screens, with a
// blend towards keeping the composed height (or field of view) instead.
class CameraConstantWidth : public pf::Component {
public:
    pf::Vec2 DefaultResolution{720, 1280};
    float WidthOrHeight = 0;  // 0 keeps the reference width, 1 keeps the camera as composed

    // Vertical field of view (degrees) of a camera whose horizontal one is hFovInDeg at the
    // aspect ratio width / height.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    void start() override;
    void update() override;

    // Captured when the scene starts.
    pf::Camera* componentCamera = nullptr;
    float initialSize = 0;
    float targetAspect = 0;
    float initialFov = 0;
    float horizontalFov = 0;

private:
    void fit();
};

}  // namespace app
