/*
 * Keeps a component's enabled flag and its table of named methods, and hands timing, coroutines
 * and removal to the engine, passing the component itself as their owner. Names must be bound
 * before they are invoked: an unknown one is logged and skipped.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pf {

// The token is shared, so whoever still holds it can see that the component is gone.
Component::~Component() { m_token->alive = false; }

void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    // Before it is attached, or once destroyed, only the flag changes and the engine is not told.
    if (m_object && !isDestroyed()) engine().activationChanged(*m_object);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy() && !isDestroyed();
}

// Binding a name again replaces its earlier function.
void Component::bindMethod(const std::string& name, std::function<void()> fn) { m_methods[name] = std::move(fn); }

void Component::invoke(const std::string& name, float delay) {
    auto it = m_methods.find(name);
    if (it == m_methods.end()) {
        log::warning("invoke: no method named \"" + name + "\" on " + (m_object ? m_object->path() : "?"));
        return;
    }
    engine().schedule(this, name, it->second, delay, -1);
}

void Component::invokeRepeating(const std::string& name, float delay, float period) {
    auto it = m_methods.find(name);
    if (it == m_methods.end()) {
        log::warning("invokeRepeating: no method named \"" + name + "\" on " + (m_object ? m_object->path() : "?"));
        return;
    }
    // invoke passes -1 for a single call, so a negative period becomes 0 here to keep repeating.
    engine().schedule(this, name, it->second, delay, period < 0 ? 0 : period);
}

void Component::cancelInvoke(const std::string& name) { engine().cancelScheduled(this, &name); }
void Component::cancelInvoke() { engine().cancelScheduled(this, nullptr); }
bool Component::isInvoking(const std::string& name) const { return engine().isScheduled(this, name); }

int Component::startCoroutine(Task task) { return engine().startTask(this, std::move(task)); }
void Component::stopCoroutine(int id) { engine().stopTask(this, id); }
void Component::stopAllCoroutines() { engine().stopTask(this, -1); }

void Component::destroy(GameObject* obj) {
    if (obj) engine().destroy(obj);
}
void Component::destroySelf() { engine().destroy(this); }

}  // namespace pf
