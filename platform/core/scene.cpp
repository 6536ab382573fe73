/*
 * Adds new objects to a scene's owning list and collects the live ones that have no parent.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace pf {

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    // The parent's scene wins over this one, so a child starts out owned by the same scene as its
    // parent.
    Scene* target = parent ? parent->scene() : this;
    target->m_objects.push_back(std::make_unique<GameObject>(target, std::move(name)));
    GameObject* obj = target->m_objects.back().get();
    if (parent) obj->setParent(parent, false);
    return obj;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (!o->parent() && !o->isDestroyed()) out.push_back(o.get());
    return out;
}

}  // namespace pf
