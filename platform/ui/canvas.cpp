/*
 * Converts between screen pixels and canvas units with one uniform scale, worked out afresh from
 * the current screen size on every call, so a resize needs no notification. Canvas methods use
 * their own reference resolution, the free functions the fixed one.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <optional>

#include "platform/render/renderer.h"

namespace pf {

namespace {

std::optional<Vec2>& screenOverride() {
    static std::optional<Vec2> s;
    return s;
}

// The tighter axis decides: 1080x2400 against 720x1280 gives min(1.5, 1.875) = 1.5, and so a
// canvas of 720x1600 units. Degenerate sizes give 1, because callers divide by the result.
float scaleFor(Vec2 screen, Vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    float s = std::min(screen.x / reference.x, screen.y / reference.y);
    return s > 1e-6f ? s : 1;
}

}  // namespace

float Canvas::scaleFactor() const { return scaleFor(ui::screenSize(), referenceResolution); }
Vec2 Canvas::size() const { return ui::screenSize() / scaleFactor(); }
Vec2 Canvas::screenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }
Vec2 Canvas::canvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }

namespace ui {

Vec2 screenSize() {
    if (Renderer* r = Renderer::current()) {
        if (r->width() > 0 && r->height() > 0) return {float(r->width()), float(r->height())};
    }
    if (screenOverride()) return *screenOverride();
    return kReferenceResolution;
}

void setScreenSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) screenOverride() = pixels;
}
void clearScreenSize() { screenOverride().reset(); }

float referenceScale() { return scaleFor(screenSize(), kReferenceResolution); }
Vec2 screenToReference(Vec2 screen) { return screen / referenceScale(); }
Vec2 referenceToScreen(Vec2 reference) { return reference * referenceScale(); }

}  // namespace ui

}  // namespace pf
