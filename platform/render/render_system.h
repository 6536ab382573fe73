#pragma once
#include <vector>

#include "platform/core/engine.h"

namespace pf {

class Interpolate;
struct Material;
class Renderer;

// Draws the world: for each enabled camera by depth, its viewport is cleared with the
// camera's background and every active sprite and mesh is drawn, ordered by sortingOrder,
// then farther first (greater z), then hierarchy order. Objects with an Interpolate are
// drawn between their last two fixed-step places.
class RenderSystem : public System {
public:
    void render(Renderer& r);

    void fixedStep(float dt) override;
    void endFrame() override;
    void track(Interpolate& i);
    void untrack(Interpolate& i);
    // The texture offset a material is drawn with now (its own unless an Interpolate scrolls it).
    Vec2 drawnTextureOffset(const Material& m) const;
    // While an interpolated object is between two different step places: the share of the
    // step it is drawn at (so a picture that differs only by that is known to differ); else -1.
    float drawnStepShare() const;

    // On-screen bounds (pixels) of an object that draws a sprite or a mesh, as the main
    // camera shows it; false when it draws neither or there is no camera.
    static bool screenRectOf(const GameObject& obj, Rect& outScreenPixels);

private:
    float stepShare() const;  // the share of the next fixed step already elapsed
    std::vector<Interpolate*> m_interpolated;
};

}  // namespace pf
