/*
 * Converts an orthographic camera's settings to world extents and merges mouse and touch into
 * per-index pointer queries, all without keeping state.
 */
#include "tunnel/utilities.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace Corvane {

// orthographicSize is half the height: 6.4 at 720x1280 gives 12.8 high and 7.2 wide.
float Utilities::WorldWidth(const pf::Camera& cam) { return 2 * cam.orthographicSize * cam.aspect(); }

float Utilities::WorldHeight(const pf::Camera& cam) { return 2 * cam.orthographicSize; }

pf::Vec2 Utilities::MousePosition(int index) {
    if (index >= 0 && pf::Input::touchCount() > index) return pf::Input::getTouch(index).position;
    return {0, 0};
}

bool Utilities::MouseDown(int index) {
    if (index == 0 && pf::Input::getMouseButtonDown(0)) return true;
    // The count is tested before getTouch, so an index beyond the current touches yields false.
    return index >= 0 && pf::Input::touchCount() > index && pf::Input::getTouch(index).phase == pf::TouchPhase::Began;
}

bool Utilities::MouseUp(int index) {
    if (index == 0 && pf::Input::getMouseButtonUp(0)) return true;
    return index >= 0 && pf::Input::touchCount() > index && pf::Input::getTouch(index).phase == pf::TouchPhase::Ended;
}

}  // namespace Corvane
