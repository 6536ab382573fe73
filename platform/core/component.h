#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/core/ref.h"
#include "platform/core/task.h"

namespace pf {

class GameObject;
class Collider;       // platform/physics
struct PointerEvent;  // platform/ui

// Base of every behaviour attached to a GameObject.
//
// Lifecycle, called by the engine in this order:
//   awake      once, when the object is first active in the hierarchy (after its scene or
//              template finished building, so wired fields are set)
//   onEnable   each time the component becomes active and enabled (again when a hidden
//              panel is shown)
//   start      once, before the first frame update after it became active and enabled
//   fixedUpdate every fixed step, then the physics step and contact hooks
//   update     every frame; lateUpdate after the frame's delayed calls and sequences
//   onDisable  each time it stops being active and enabled (also before removal)
//   onDestroy  once, at the end of the frame in which it (or its object) was removed
// A component on an inactive object gets no calls at all.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_object; }
    GameObject& transform() const { return *m_object; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return !m_token->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return m_token; }

    // Engine hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contact hooks (physics). `other` is the other object's shape.
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(Collider& other) { (void)other; }
    virtual void onCollisionStay(Collider& other) { (void)other; }
    virtual void onCollisionExit(Collider& other) { (void)other; }
    // Whether this component's class overrides any of the contact hooks above (set when it is
    // added as its own type; true when unknown). Pairs no component hears are not looked for.
    bool hearsContacts() const { return m_hearsContacts; }

    // Pointer hooks (UI). Delivered to the topmost element under the pointer that has a
    // component answering true to wantsPointer(), searching up from the element hit.
    virtual bool wantsPointer() const { return false; }
    virtual void onPointerDown(const PointerEvent& e) { (void)e; }
    virtual void onPointerUp(const PointerEvent& e) { (void)e; }
    virtual void onPointerClick(const PointerEvent& e) { (void)e; }
    virtual void onBeginDrag(const PointerEvent& e) { (void)e; }
    virtual void onDrag(const PointerEvent& e) { (void)e; }
    virtual void onEndDrag(const PointerEvent& e) { (void)e; }

    // Methods callable by name with invoke / invokeRepeating.
    void bindMethod(const std::string& name, std::function<void()> fn);
    // Calls the method bound under `name` after `delay` seconds of game time.
    void invoke(const std::string& name, float delay);
    // Calls it after `delay`, then every `period` seconds of game time.
    void invokeRepeating(const std::string& name, float delay, float period);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // Timed sequences: runs the task at once up to its first wait.
    int startCoroutine(Task task);
    void stopCoroutine(int id);
    void stopAllCoroutines();

    // Removes an object (or this component) at the end of the frame; it counts as gone at once.
    static void destroy(GameObject* obj);
    void destroySelf();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // onEnable ran and onDisable has not yet
    bool m_destroyCalled = false;
    bool m_hearsContacts = true;
    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
    std::unordered_map<std::string, std::function<void()>> m_methods;
};

// True when T (or a class between it and Component) overrides a contact hook: then the
// member pointer names that class, not Component.
template <class T>
constexpr bool overridesContactHooks() {
    using Hook = void (Component::*)(Collider&);
    return !(
        std::is_same_v<decltype(&T::onTriggerEnter), Hook> && std::is_same_v<decltype(&T::onTriggerStay), Hook> &&
        std::is_same_v<decltype(&T::onTriggerExit), Hook> && std::is_same_v<decltype(&T::onCollisionEnter), Hook> &&
        std::is_same_v<decltype(&T::onCollisionStay), Hook> && std::is_same_v<decltype(&T::onCollisionExit), Hook>);
}

}  // namespace pf
