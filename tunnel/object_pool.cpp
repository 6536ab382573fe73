/*
 * Hands out copies of a template, with each copy's own active flag as the only record of whether
 * it is taken. Switching a copy off frees it; there is no separate free list to keep in step.
 */
#include "tunnel/object_pool.h"

#include "platform/core/engine.h"

namespace Corvane {

ObjectPool::ObjectPool(pf::Prefab objectTemplate_, int initialSize, pf::GameObject* parent_)
    : objectTemplate(std::move(objectTemplate_)), parent(parent_) {
    for (int i = 0; i < initialSize; ++i) CreateObject()->setActive(false);
}

pf::GameObject* ObjectPool::CreateObject() {
    // Attached keeping its local values, so its world placement follows the parent.
    pf::GameObject* copy = pf::engine().instantiate(objectTemplate, parent.get(), false);
    instantiatedObjects.emplace_back(copy);
    return copy;
}

// A copy stays free until the caller activates it, so a second call before that returns the same
// one.
pf::GameObject* ObjectPool::GetObject() {
    for (auto& o : instantiatedObjects)
        if (o && !o->activeSelf()) return o.get();
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (auto& o : instantiatedObjects) {
        // A handle whose object is gone reads as empty and is skipped.
        if (!o) continue;
        o->setActive(false);
        o->setParent(parent.get(), false);
    }
}

void ObjectPool::DestroyAllObjects() {
    for (auto& o : instantiatedObjects)
        if (o) pf::engine().destroy(o.get());
}

}  // namespace Corvane
