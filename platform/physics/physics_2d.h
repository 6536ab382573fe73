#pragma once
#include <limits>
#include <vector>

#include "platform/core/math.h"

namespace pf {

class Collider;

struct RaycastHit2D {
    Collider* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Settings and queries of the current engine's physics world (its PhysicsSystem).
// Layers are 0..31; a layer mask has bit `1 << layer` set for each layer it selects.
// Queries see triggers too, and every object moved since the last step where it is now.
// Several hits come nearest first: lowest z, then the collider registered first.
// Without a PhysicsSystem they log once and find nothing.
struct Physics2D {
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void setGravity(Vec2 g);
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    static Collider* overlapPoint(Vec2 point, int layerMask = AllLayers);
    static std::vector<Collider*> overlapPointAll(Vec2 point, int layerMask = AllLayers);
    static Collider* overlapCircle(Vec2 center, float radius, int layerMask = AllLayers);
    static std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, int layerMask = AllLayers);
    // The first shape along the ray. A ray that starts inside a shape hits it at distance 0;
    // a zero direction is a point query at `origin`.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = Infinity, int layerMask = AllLayers);
    // Every shape a box (centre `origin`, full `size`, turned by `angle` degrees) meets as it
    // slides `distance` along `direction`, in the order it meets them: shapes it overlaps
    // where it starts come first, at distance 0; `point` and `normal` are where and how it
    // first touches each of the others. What a shape moved past between two physics steps
    // touched on the way, as a sweep of its path.
    static std::vector<RaycastHit2D> boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = Infinity, int layerMask = AllLayers);
};

}  // namespace pf
