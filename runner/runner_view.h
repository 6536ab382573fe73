#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace pf {
class Camera;
class Graphic;
struct Material;
}  // namespace pf

namespace runner {

class PlayerRunner;

// The runner's world is composed for a fixed width; the camera keeps the walkway low on a
// tall screen (room for the thumb under it and the sky above) and, on a wide one, high
// enough that a whole jump stays in view. The background is stretched to cover the view.
class RunnerView : public pf::Component {
public:
    float groundY = 0;             // world y of the walkway's surface
    float groundFraction = 0.38f;  // of the view height, from the bottom, on tall screens
    float keepVisibleTop = 1.3f;   // world y that must stay in view (the top of a jump)
    pf::ObjectRef background;      // a sprite of the composed 720 x 1280 size, centred on the view

    void start() override { fit(); }
    void lateUpdate() override { fit(); }

private:
    void fit();
};

// Scrolls the walkway's textures with the obstacles: the same distance per physics step,
// and only while the run is in progress.
class GroundScroll : public pf::Component {
public:
    pf::Ref<PlayerRunner> player;
    struct Layer {
        std::shared_ptr<pf::Material> material;
        float tileWidth = 1;  // world units one texture repeat covers
    };
    std::vector<Layer> layers;
    float speed = 0.04f;  // as the obstacles' base pace; the step length is added

    void fixedUpdate() override;
};

// The jump hint under the finger: laid out on the hull between the walkway and the banner
// (left out where there is no room for it), shown while the run waits or goes on, faded
// out once it has ended (the jump control no longer does anything then).
class JumpHint : public pf::Component {
public:
    pf::Ref<PlayerRunner> player;
    float fadeSeconds = 0.4f;
    float topWorldY = 0;       // the walkway's lower edge
    float bottomMargin = 110;  // canvas units kept free at the bottom (the banner)
    float minHeight = 190;     // canvas units the hint needs

    void update() override;

private:
    float m_alpha = 1;
    std::vector<std::pair<pf::Graphic*, float>> m_graphics;  // each with its own full alpha
};

}  // namespace runner
