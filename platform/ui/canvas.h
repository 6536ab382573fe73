#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// A UI root. Lays its children out in canvas units: the reference resolution always fits
// on screen (scale = min(screenW / refW, screenH / refH)) and a screen of another shape
// extends the canvas, so anchored elements follow the screen's edges.
class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    int sortOrder = 0;  // higher draws on top and is hit first

    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 size() const;          // the whole screen, in canvas units
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
};

namespace ui {

inline constexpr Vec2 kReferenceResolution{720, 1280};

// Screen size in pixels: the running renderer's output, else the size set here (tests
// without a renderer), else 720x1280.
Vec2 screenSize();
void setScreenSize(Vec2 pixels);
void clearScreenSize();

// The root canvas mapping at the reference resolution.
float referenceScale();
Vec2 screenToReference(Vec2 screen);
Vec2 referenceToScreen(Vec2 reference);

}  // namespace ui

}  // namespace pf
