#include "maps/bot.h"

#include "app/localization.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"

namespace maps {

void Bot::start() {
    if (pf::Prefs::getInt(app::keys::kFreeRun) != 2) {
        destroy(&gameObject());
        return;
    }
    rb = gameObject().getComponent<pf::Rigidbody2D>();
    k = 0;
}

void Bot::fixedUpdate() {
    if (!rb) return;
    if (gameObject().tag != "Bot") {
        rb->setVelocity({0, 0});
        return;
    }
    pf::Vec2 p = gameObject().position().xy();
    // The second test of each pair only resets the flag at the lower bound, so a bot turns
    // there one step late; it turns at once at the upper bound.
    if (p.x < X && k == 0) speedX = kSpeed;
    else k = 1;
    if (p.x > mX && k == 1) speedX = -kSpeed;
    else k = 0;
    if (p.y < Y && k1 == 0) speedY = kSpeed;
    else k1 = 1;
    if (p.y > mY && k1 == 1) speedY = -kSpeed;
    else k1 = 0;
    rb->setVelocity({speedX, speedY});
    if (pf::GameObject* figure = gameObject().child(0))
        if (auto* sr = figure->getComponent<pf::SpriteRenderer>()) sr->flipX = !(rb->velocity().x > 0);
}

}  // namespace maps
