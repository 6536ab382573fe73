#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace pf {

class Engine;

// A loaded scene: owns its objects.
class Scene {
public:
    Scene(Engine* engine, int index, std::string name) : m_engine(engine), m_index(index), m_name(std::move(name)) {}
    int index() const { return m_index; }
    const std::string& name() const { return m_name; }
    Engine& engine() const { return *m_engine; }

    // New object at the origin; under `parent` when given (in the parent's scene).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

private:
    friend class Engine;
    friend class GameObject;
    Engine* m_engine;
    int m_index;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

// A template: builds an object (and its children and components) on a fresh root.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace pf
