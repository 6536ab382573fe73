#pragma once
#include "platform/core/engine.h"

namespace pf {

class Renderer;

// Draws the world: for each enabled camera by depth, its viewport is cleared with the
// camera's background and every active sprite and mesh is drawn, ordered by sortingOrder,
// then farther first (greater z), then hierarchy order.
class RenderSystem : public System {
public:
    void render(Renderer& r);

    // On-screen bounds (pixels) of an object that draws a sprite or a mesh, as the main
    // camera shows it; false when it draws neither or there is no camera.
    static bool screenRectOf(const GameObject& obj, Rect& outScreenPixels);
};

}  // namespace pf
