#pragma once
#include "platform/core/math.h"

namespace pf {
class Camera;
}

namespace Corvane {

// The visible extent of an orthographic camera and pointer input by touch index.
struct Utilities {
    // Extents only: the camera's position is not looked at.
    static float WorldWidth(const pf::Camera& cam);
    static float WorldHeight(const pf::Camera& cam);
    // Touch `index`'s screen position, or (0, 0) when fewer touches are down.
    static pf::Vec2 MousePosition(int index);
    // Pressed / released in this frame: the primary mouse button (index 0 only) or touch
    // `index` in its beginning / ending phase. A cancelled touch is not a release.
    static bool MouseDown(int index);
    static bool MouseUp(int index);
};

}  // namespace Corvane
