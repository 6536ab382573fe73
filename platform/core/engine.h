#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace pf {

// A subsystem the frame loop drives (physics, UI events, audio, preferences, ...).
// Each hook has a no-op default.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float dt) { (void)dt; }  // after the components' fixedUpdate
    virtual void preUpdate() {}                     // before the components' update (UI events)
    virtual void lateUpdate() {}
    virtual void endFrame() {}                                  // after removals and a scene load
    virtual void objectRemoved(GameObject& obj) { (void)obj; }  // just before it is freed
};

struct SceneDef {
    int index = 0;
    std::string name;
    std::function<void(Scene&)> build;
};

// The runtime: objects, components and their lifecycle, scenes by index, time, delayed
// calls and timed sequences. One engine is current at a time (pf::engine()).
//
// One frame (Engine::frame):
//   1. systems' beginFrame (input was pumped by the backend before)
//   2. start() of components that became active since last frame
//   3. fixed steps, as many as the scaled time calls for (capped): fixedUpdate, then
//      systems' fixedStep (the physics step and its contact hooks)
//   4. systems' preUpdate (UI pointer events), then update()
//   5. delayed calls, repeating calls and sequence waits whose game time has come
//   6. lateUpdate(), systems' lateUpdate
//   7. removals, a pending scene load, systems' endFrame (the preference file)
// Rendering is the backend's, after the frame.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine* current();

    // Scene table.
    void registerScene(int index, std::string name, std::function<void(Scene&)> build);
    const std::map<int, SceneDef>& sceneTable() const { return m_sceneTable; }
    // Loads at the end of the current frame; a later call in the same frame wins.
    void loadScene(int index);
    // Loads at once (start-up and tests). Returns false for an index not in the table.
    bool loadSceneNow(int index);
    Scene& activeScene() { return *m_active; }
    int activeSceneIndex() const { return m_active->index(); }
    const std::string& activeSceneName() const { return m_active->name(); }
    Scene& persistentScene() { return *m_persistent; }
    std::optional<int> pendingSceneLoad() const { return m_pendingLoad; }

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Copies a template into the active scene (or under `parent`). With worldPositionStays
    // the template's own placement is kept in world space; otherwise it is local to parent.
    GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr, bool worldPositionStays = false);
    GameObject* instantiate(const Prefab& prefab, Vec3 position, float rotation = 0, GameObject* parent = nullptr);
    void dontDestroyOnLoad(GameObject* obj);
    void destroy(GameObject* obj);
    void destroy(Component* c);

    // Searches over the loaded scenes (the kept-alive objects included). Removed objects
    // are never found; inactive ones only when asked.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
    GameObject* find(const std::string& nameOrPath) const;  // active objects only
    GameObject* findIncludingInactive(const std::string& nameOrPath) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            if (auto* t = o.getComponent<T>())
                if (includeInactive || t->enabled()) found = t;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (auto* t : o.getComponents<T>())
                if (includeInactive || t->enabled()) out.push_back(t);
        });
        return out;
    }
    // Every live object of the loaded scenes, depth-first in hierarchy order: the active
    // scene's roots first, then the kept-alive ones.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

    // Time.
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }

    // Asks the game loop to end after this frame (the menu's back key, a test).
    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // A host that cannot end the process (the browser) answers the request itself, then
    // takes it back so the game goes on if the player stays.
    void cancelQuit() { m_quitRequested = false; }

    // Runs one frame of `unscaledDt` real seconds (see the class comment).
    void frame(float unscaledDt);

    // Systems, driven in the order added, owned by the engine and destroyed after the
    // scenes have unloaded (so components can still reach them in onDisable/onDestroy).
    template <class S>
    S* addSystem(std::unique_ptr<S> s) {
        S* raw = s.get();
        m_systems.push_back(std::move(s));
        return raw;
    }
    template <class S>
    S* system() const {
        for (auto& s : m_systems)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }
    // Unloads every scene (with their components' onDisable and onDestroy). The destructor
    // calls it too.
    void shutdown();

    // Delayed and repeating calls of a component's bound method, and timed sequences.
    void schedule(Component* owner, const std::string& name, std::function<void()> fn, double delay, double period);
    void cancelScheduled(Component* owner, const std::string* name);
    bool isScheduled(const Component* owner, const std::string& name) const;
    int startTask(Component* owner, Task task);
    void stopTask(Component* owner, int id);  // id < 0: every task of the owner
    size_t scheduledCount() const { return m_timers.size(); }
    size_t runningTaskCount() const { return m_tasks.size(); }

    // Internal: lifecycle bookkeeping used by GameObject and Component.
    void componentAdded(Component* c);
    void activationChanged(GameObject& root);
    bool building() const { return m_buildDepth > 0; }

private:
    struct Timer {
        std::shared_ptr<LifeToken> owner;
        Component* comp;
        std::string name;
        std::function<void()> fn;
        double due;
        double period;  // < 0: once
        unsigned long long seq;
    };
    struct RunningTask {
        std::shared_ptr<LifeToken> owner;
        Component* comp;
        int id;
        Task::Handle handle;
    };

    void flushLifecycle();
    void runAwakeEnable(Component* c);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void startPending();
    void runScheduler();
    void resumeTask(RunningTask& t);
    void processRemovals();
    void removeObjectNow(GameObject* obj);
    void unloadActiveScene();
    void buildScene(const SceneDef& def);
    GameObject* findImpl(const std::string& nameOrPath, bool includeInactive) const;

    Time m_time;
    std::map<int, SceneDef> m_sceneTable;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::optional<int> m_pendingLoad;
    std::vector<std::unique_ptr<System>> m_systems;
    bool m_shutDown = false;
    bool m_quitRequested = false;

    std::vector<Component*> m_components;  // live components in creation order
    std::vector<Component*> m_pendingLifecycle;
    std::vector<GameObject*> m_removeQueue;
    std::vector<Component*> m_componentRemoveQueue;
    int m_buildDepth = 0;
    bool m_componentsDirty = false;

    std::vector<Timer> m_timers;
    unsigned long long m_timerSeq = 0;
    std::vector<RunningTask> m_tasks;
    int m_taskSeq = 0;
    int m_runningTask = 0;       // id of the sequence being resumed
    bool m_stopRunning = false;  // it asked to stop itself: destroy after it suspends
    Engine* m_previous = nullptr;
};

// The current engine, and a few shorthands modes use all the time.
Engine& engine();
inline Time& time() { return engine().time(); }

}  // namespace pf
