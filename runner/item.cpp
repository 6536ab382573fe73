#include "runner/item.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "runner/player_runner.h"

namespace runner {

namespace {
constexpr float kRemoveAtX = -7;
}

pf::Vec3 moveTowards(pf::Vec3 from, pf::Vec3 to, float maxDistance) {
    pf::Vec3 d = to - from;
    float len = d.length();
    if (len <= maxDistance || len == 0) return to;
    return from + d * (maxDistance / len);
}

Item::Item() {
    bindMethod("CanWalk", [this] { CanWalk(); });
}

void Item::start() {
    pf::GameObject* p = pf::engine().findWithTag("Player");
    player = p ? p->getComponent<PlayerRunner>() : nullptr;
    if (!player) pf::log::warning("Item on " + gameObject().path() + ": no runner tagged \"Player\"; it stays put");
    isCanWalk = true;
    speed = 0.04f;
    if (isWait1Sec) {
        isCanWalk = false;
        invoke("CanWalk", 1);
    }
    if (isRandomSkin) {
        if (Skins.empty() || !spriteRenderer) {
            pf::log::warning("Item on " + gameObject().path() + ": a random skin needs skins and a sprite renderer");
        } else {
            spriteRenderer->sprite = Skins[pf::Random::Range(0, static_cast<int>(Skins.size()))];
        }
    }
    if (isScale) {
        float sx = pf::Random::Range(0.15f, 0.3f);
        float sy = pf::Random::Range(0.5f, 0.7f);
        gameObject().localScale = {sx, sy, 0};
    }
    if (isRotate) {
        // The rotation is the quaternion (0, 0, r, 0) taken as it stands: for any r from 1 up
        // that is a half turn about the axis out of the screen. r = 0 gives no valid
        // rotation at all; it is taken as none.
        int r = pf::Random::Range(0, 180);
        gameObject().setRotation(r >= 1 ? 180.f : 0.f);
    }
    direction = {1, 0, 0};
}

void Item::fixedUpdate() {
    if (!isCanWalk || !player || !player->isGame) return;
    pf::GameObject& o = gameObject();
    pf::Vec3 pos = o.position();
    o.setPosition(moveTowards(pos, pos - direction, speed + pf::time().deltaTime));
    if (o.position().x <= kRemoveAtX) destroy(&o);
}

}  // namespace runner
