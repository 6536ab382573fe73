#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class GameObject;
}

namespace app {

class CameraConstantWidth;

// For a scene composed around one figure: keeps the whole composed view on screen. On a
// screen narrower than the composition its camera keeps the composed width (as it does by
// itself); on a wider one (a landscape window) it keeps the composed height instead, where
// keeping the width would zoom in and cut the figure off at the top and bottom. The
// backdrop picture (composed to fill the portrait view) then grows to fill the wider one.
class CameraWholeView : public pf::Component {
public:
    CameraConstantWidth* fit = nullptr;
    pf::GameObject* backdrop = nullptr;

    // The blend `fit` needs on a screen of `aspect` (width / height).
    static float blendFor(float aspect, float targetAspect);
    void start() override { update(); }
    void update() override;

private:
    bool m_captured = false;
    pf::Vec3 m_backdropScale{1, 1, 1};
};

}  // namespace app
