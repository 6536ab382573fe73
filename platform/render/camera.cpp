/*
 * Converts between world, viewport and screen coordinates for an orthographic camera, and finds
 * the main one. Conversions go through viewport space, where 0 to 1 spans the camera's rectangle
 * with y up, while screen pixels count y downwards. They all rest on screenSize, which prefers the
 * override, then the current renderer, then a fixed size.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace pf {

namespace {
Vec2 g_override{0, 0};
}

void Camera::setScreenSizeOverride(int w, int h) {
    // Either size at zero or below clears the override, so screenSize need only test x.
    g_override = (w > 0 && h > 0) ? Vec2{float(w), float(h)} : Vec2{0, 0};
}

Vec2 Camera::screenSize() {
    if (g_override.x > 0) return g_override;
    if (Renderer* r = Renderer::current()) {
        int w = r->width(), h = r->height();
        if (w > 0 && h > 0) return {float(w), float(h)};
    }
    return {720, 1280};
}

Rect Camera::pixelRect() const {
    Vec2 s = screenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.w * s.x, viewport.h * s.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.f;
}

// orthographicSize is half the visible height: size 5 in a rectangle 1280 pixels high gives 128
// pixels per unit.
float Camera::pixelsPerUnit() const {
    Rect r = pixelRect();
    // A zero or negative size would divide by zero or turn the picture over: keep it tiny.
    float size = std::max(orthographicSize, 1e-4f);
    return r.h / (2 * size);
}

Vec2 Camera::worldToViewportPoint(Vec3 world) const {
    Vec2 c = gameObject().position().xy();
    float halfH = std::max(orthographicSize, 1e-4f), halfW = halfH * aspect();
    return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f};
}

Vec3 Camera::viewportToWorldPoint(Vec2 v) const {
    Vec2 c = gameObject().position().xy();
    float halfH = std::max(orthographicSize, 1e-4f), halfW = halfH * aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, 0};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 v = worldToViewportPoint(world);
    Rect r = pixelRect();
    // Viewport y = 1 is the top edge, which is r.y on screen.
    return {r.x + v.x * r.w, r.y + (1 - v.y) * r.h};
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
    Rect r = pixelRect();
    // An empty rectangle maps to the camera's centre instead of dividing by zero.
    Vec2 v{r.w > 0 ? (screen.x - r.x) / r.w : 0.5f, r.h > 0 ? 1 - (screen.y - r.y) / r.h : 0.5f};
    return viewportToWorldPoint(v);
}

Camera* Camera::main() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    e->forEachObject([&](GameObject& o) {
        // Returning only ends the visit to one object, so this test skips the rest once a tagged
        // camera is found.
        if (tagged || !o.activeInHierarchy()) return;
        for (auto* c : o.getComponents<Camera>()) {
            if (!c->enabled()) continue;
            if (o.tag == "MainCamera") {
                tagged = c;
                return;
            }
            if (!first) first = c;
        }
    });
    return tagged ? tagged : first;
}

}  // namespace pf
