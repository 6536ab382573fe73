#pragma once
#include "platform/physics/collider.h"

namespace pf {

// Circle; a non-uniform scale takes the larger axis.
class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape{true, {}, radius}; }
};

}  // namespace pf
