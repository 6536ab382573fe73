#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace pf {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace pf
