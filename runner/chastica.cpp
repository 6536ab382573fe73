/*
 * Carries one particle rightwards in physics steps and fades it by position, so neither part needs
 * a timer.
 */
#include "runner/chastica.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "runner/item.h"

namespace runner {

namespace {
constexpr float kRemoveAtX = 4;
constexpr float kFadeFrom = 3;
}  // namespace

void Chastica::start() {
    speed = pf::Random::Range(0.001f, 0.02f);
    float s = pf::Random::Range(0.2f, 2.f);
    direction = {1, 0, 0};
    gameObject().localScale = {s, s, 0};
}

void Chastica::fixedUpdate() {
    pf::GameObject& o = gameObject();
    pf::Vec3 pos = o.position();
    // The pace is a sum, not a product: speed 0.01 with a step time of 0.02 moves it 0.03 units.
    o.setPosition(moveTowards(pos, pos + direction, speed + pf::time().deltaTime));
    if (o.position().x >= kRemoveAtX) destroy(&o);
}

void Chastica::update() {
    // At x = 3.25 this gives 0.75.
    if (auto* sr = gameObject().getComponent<pf::SpriteRenderer>())
        sr->alpha = std::clamp((kRemoveAtX - gameObject().position().x) / (kRemoveAtX - kFadeFrom), 0.f, 1.f);
}

}  // namespace runner
