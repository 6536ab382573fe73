#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"

namespace Corvane {

// The readable name of a type ("Corvane::GameManager"), for log lines.
template <class T>
std::string typeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

// Base of a scene component of which one instance is reachable from anywhere through
// Instance(). The slot holds a handle, so an instance whose scene was unloaded reads as none
// and the next load registers afresh.
template <class T>
class SingletonComponent : public pf::Component {
public:
    // The registered instance; when none, the first active T in the loaded scenes (then
    // registered). Warns when there is none at all.
    static T* Instance() {
        if (!instance) {
            if (pf::Engine* e = pf::Engine::current()) instance = e->findObjectOfType<T>();
        }
        if (!instance)
            pf::log::warning("[SingletonComponent] Returning null instance for component of type " + typeName<T>() +
                             ".");
        return instance.get();
    }

    static bool Exists() { return static_cast<bool>(instance); }

    // Registers this object's T unless another live one holds the slot. A refused component
    // keeps running as an ordinary one.
    bool SetInstance() {
        T* own = gameObject().template getComponent<T>();
        if (instance && instance.get() != own) {
            pf::log::warning("[SingletonComponent] Instance already set for type " + typeName<T>());
            return false;
        }
        instance = own;
        return true;
    }

protected:
    // Creation hook: registration happens as the object comes to life.
    void awake() override { (void)SetInstance(); }

private:
    static inline pf::Ref<T> instance;
};

}  // namespace Corvane
