#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace pf {

// Draws the MeshFilter's mesh on the same object with a material.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;
    int sortingOrder = 0;
};

}  // namespace pf
