#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace pf {
class Camera;
struct Material;
}  // namespace pf

namespace runner {

class PlayerRunner;

// The runner's world is composed for a fixed width; the camera keeps the walkway low on a
// tall screen (room for the thumb under it and the sky above) and, on a wide one, high
// enough that a whole jump stays in view. The background is stretched to cover the view.
class RunnerView : public pf::Component {
public:
    float groundY = 0;          // world y of the walkway's surface
    float groundFraction = 0.38f;  // of the view height, from the bottom, on tall screens
    float keepVisibleTop = 1.3f;   // world y that must stay in view (the top of a jump)
    pf::ObjectRef background;   // a sprite of the composed 720 x 1280 size, centred on the view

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

}  // namespace runner
