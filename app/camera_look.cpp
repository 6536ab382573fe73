#include "app/camera_look.h"

namespace app {

void CameraLook::update() {
    // A target that is gone leaves the camera where it last was.
    pf::GameObject* target = who.get();
    if (!target) return;
    pf::Vec3 p = target->position();
    currPos = {p.x, p.y, -10};
    gameObject().setPosition(currPos);
}

}  // namespace app
