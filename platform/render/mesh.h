#pragma once
#include <vector>

#include "platform/core/math.h"

namespace pf {

// Triangles in the object's local space (x, y; z is kept but not drawn). uv may run past
// 0..1: the material's texture repeats.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Vec3> normals;
    std::vector<int> triangles;  // three vertex indices per triangle

    void clear() {
        vertices.clear();
        uv.clear();
        normals.clear();
        triangles.clear();
    }
};

}  // namespace pf
