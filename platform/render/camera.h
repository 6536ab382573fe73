#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// A 2D world camera, centred on its object's position (world y up, units). Orthographic
// drawing: orthographicSize is half the view height in world units. The field of view is
// kept for the camera-fitting code and does not change the picture.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;  // vertical, degrees
    Color backgroundColor = Color::black();
    int depth = 0;              // lower draws first
    Rect viewport{0, 0, 1, 1};  // fractions of the screen, top-left origin, y down

    // Output width / height of the camera's part of the screen.
    float aspect() const;
    // The screen in pixels: the override when set, else the current renderer's output,
    // else a portrait 720 x 1280.
    static Vec2 screenSize();
    // Lets logic tests (and the camera fitting) run without a renderer; (0, 0) clears it.
    static void setScreenSizeOverride(int w, int h);

    // Screen pixels (origin top-left, y down).
    Vec2 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec2 screen) const;  // z is 0
    // Viewport: (0, 0) bottom-left, (1, 1) top-right of this camera's view.
    Vec2 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec2 viewport) const;  // z is 0

    // The camera's part of the screen, in pixels.
    Rect pixelRect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null without an engine or a camera.
    static Camera* main();
};

}  // namespace pf
