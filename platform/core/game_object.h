/*
 * Defines the node that a scene's content is built from, holding its components and its place in
 * the tree. An object owns its components, but only points to its parent, children and scene. The
 * local transform fields are the stored truth and may be written directly, since world values are
 * computed from them at each call. Component searches match by dynamic_cast, so asking for a base
 * type also finds derived ones.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {

class Scene;

// A scene object: name, tag, activation, hierarchy, transform and components.
// Positions are world units with y up; rotation is degrees about z (counter-clockwise).
class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    // Children, components and handles refer to this object by address, so a copy would leave them
    // pointing at the wrong one.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Activation.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool on);

    // Hierarchy.
    GameObject* parent() const { return m_parent; }
    // This is the live list: re-parenting or reordering children while looping over it invalidates
    // the iterators.
    const std::vector<GameObject*>& children() const { return m_children; }
    GameObject* child(int index) const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    // "Panel/Button" style lookup below this object (active or not).
    GameObject* find(std::string_view path) const;
    // Slash-separated names from the root, e.g. "Canvas/SettingsPanel/SoundCheck".
    std::string path() const;
    Scene* scene() const { return m_scene; }
    GameObject* root();

    // Transform.
    Vec3 localPosition{};
    float localRotation = 0;  // degrees
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const;         // local → world (x, y)
    Vec2 inverseTransformPoint(Vec2 world) const;  // world → local (x, y)
    void translate(Vec3 d) { setPosition(position() + d); }

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Worked out here because only this template knows the concrete type, and set before
        // attach passes the component to the engine.
        static_cast<Component*>(raw)->m_hearsContacts = overridesContactHooks<T>();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        // Removed components are skipped while the object lives. Once the object itself is
        // destroyed they all count again; markDestroyed clears every component's token, so
        // otherwise nothing would be found.
        for (auto& c : m_components)
            if (!c->isDestroyed() || isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->isDestroyed() || isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit([&](const GameObject& o) {
            // visit cannot be stopped early, so after the first match the remaining calls return
            // at once. The search starts with this object itself.
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](const GameObject& o) {
            // An inactive object is left out but the walk still goes on below it; its children are
            // inactive in the hierarchy too.
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (auto* t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        // Begins at this object, then climbs; inactive parents are searched as well.
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Depth-first, parents before children, in child order.
    void visit(const std::function<void(const GameObject&)>& fn) const;

    bool isDestroyed() const { return !m_token->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return m_token; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void markDestroyed();
    void detachFromParent();

    // Not owned; setParent changes it when the object follows a parent into another scene.
    Scene* m_scene;
    GameObject* m_parent = nullptr;
    // The order here is the sibling order, used by child, siblingIndex and visit.
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    // Cached as own flag and parent's effective state. A change to either must go through
    // refreshActive, or the subtree keeps a stale value.
    bool m_activeInHierarchy = true;
    bool m_dontDestroyOnLoad = false;
    // Shared with the handles, so they can still ask whether the object is alive after its memory
    // is freed.
    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
};

using ObjectRef = Ref<GameObject>;

}  // namespace pf
