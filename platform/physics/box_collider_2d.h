#pragma once
#include "platform/physics/collider.h"

namespace pf {

// Axis-aligned box in its object's space (it turns with the object).
class BoxCollider2D : public Collider {
public:
    Vec2 size{1, 1};
    Shape shape() const override { return Shape{false, size, 0}; }
};

}  // namespace pf
