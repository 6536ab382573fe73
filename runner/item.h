#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace pf {
class SpriteRenderer;
}

namespace runner {

class PlayerRunner;

// Every scrolling obstacle: slides left a fixed distance per physics step while the run is
// in progress and removes itself once it has passed x = -7.
class Item : public pf::Component {
public:
    Item();

    pf::Ref<PlayerRunner> player;  // found by the tag "Player" when the object starts
    float speed = 0.04f;
    pf::Vec3 direction{1, 0, 0};
    pf::Ref<pf::SpriteRenderer> spriteRenderer;
    std::vector<pf::SpriteRef> Skins;
    bool isRandomSkin = false;
    bool isRotate = false;
    bool isScale = false;
    bool isWait1Sec = false;
    bool isCanWalk = false;

    void CanWalk() { isCanWalk = true; }

    void start() override;
    void fixedUpdate() override;
};

// Moves `from` toward `to` by at most `maxDistance`, never past it.
pf::Vec3 moveTowards(pf::Vec3 from, pf::Vec3 to, float maxDistance);

}  // namespace runner
