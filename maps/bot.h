#pragma once
#include "platform/core/component.h"

namespace pf {
class Rigidbody2D;
}

namespace maps {

// A wandering crew member of the imposter hunt: it bounces between the bounds of its
// rectangle on each axis on its own, so it crosses the rectangle diagonally. A killed bot
// (no longer tagged "Bot") stands still. Other variants remove it at the start.
class Bot : public pf::Component {
public:
    float mX = 0;
    float X = 0;
    float mY = 0;
    float Y = 0;
    float speedX = 0;
    float speedY = 0;
    pf::Rigidbody2D* rb = nullptr;
    int k = 0;
    int k1 = 0;

    static constexpr float kSpeed = 2.7f;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace maps
