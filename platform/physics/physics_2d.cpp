/*
 * Forwards calls to the current engine's PhysicsSystem, which is looked up afresh each time.
 * Without one, setters do nothing and queries come back empty, so callers need no check of their
 * own. The single-result overlaps build the full sorted list and take its front, so they cost as
 * much as the forms that return everything.
 */
#include "platform/physics/physics_2d.h"

#include "platform/physics/physics_system.h"

namespace pf {

Vec2 Physics2D::gravity() {
    auto* s = PhysicsSystem::current();
    // With no system this is the gravity a new PhysicsSystem starts with.
    return s ? s->gravity() : Vec2{0, -9.81f};
}

void Physics2D::setGravity(Vec2 g) {
    if (auto* s = PhysicsSystem::current()) s->setGravity(g);
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
    if (auto* s = PhysicsSystem::current()) s->ignoreLayerCollision(a, b, ignore);
}

bool Physics2D::getIgnoreLayerCollision(int a, int b) {
    auto* s = PhysicsSystem::current();
    // With no system no pair counts as ignored.
    return s && s->getIgnoreLayerCollision(a, b);
}

Collider* Physics2D::overlapPoint(Vec2 point, int layerMask) {
    auto all = overlapPointAll(point, layerMask);
    // The list is sorted by z and then by registration, so the front is the nearest collider.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics2D::overlapPointAll(Vec2 point, int layerMask) {
    auto* s = PhysicsSystem::current();
    return s ? s->overlapPointAll(point, layerMask) : std::vector<Collider*>{};
}

Collider* Physics2D::overlapCircle(Vec2 center, float radius, int layerMask) {
    auto all = overlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics2D::overlapCircleAll(Vec2 center, float radius, int layerMask) {
    auto* s = PhysicsSystem::current();
    return s ? s->overlapCircleAll(center, radius, layerMask) : std::vector<Collider*>{};
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto* s = PhysicsSystem::current();
    // A default hit has a null collider and so tests false.
    return s ? s->raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                int layerMask) {
    auto* s = PhysicsSystem::current();
    return s ? s->boxCastAll(origin, size, angle, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

}  // namespace pf
