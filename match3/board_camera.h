#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class Camera;
}

namespace match3 {

// Frames the board as the UI root frames its widgets: the 720 x 1280 reference (7.2 x 12.8
// world units) always fits the screen whole and a screen of another shape shows more around
// it, so the board stays whole and lines up with the widgets anchored to the screen's edges.
// It also stretches the backdrop to cover whatever the screen shows.
class BoardCamera : public pf::Component {
public:
    pf::Vec2 referenceSize{7.2f, 12.8f};  // world units
    pf::Vec2 centre{0, 0};                // of the reference frame, in the world
    pf::Ref<pf::GameObject> backdrop;     // a sprite drawn at 100 pixels per unit, `backdropSize`
    pf::Vec2 backdropSize{7.2f, 12.8f};   // world units

    void start() override { fit(); }
    void lateUpdate() override { fit(); }

    // The orthographic half height that fits the reference on a screen of this aspect.
    static float fittedSize(pf::Vec2 referenceSize, float aspect);

private:
    void fit();
};

}  // namespace match3
