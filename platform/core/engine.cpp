/*
 * Drives the game one frame at a time and owns the scenes, systems, timers and coroutines behind
 * it. Objects are built under a depth counter that holds back awake and onEnable until the
 * outermost build ends. Destruction only marks and queues; processRemovals later runs the closing
 * hooks, forgets the raw pointers kept here and then frees the memory. Within frame(), start,
 * fixed steps, update, scheduled work, lateUpdate, removals and a requested scene load follow one
 * another in that order. Timers and coroutines share the frame's clocks and end with the life
 * token of their owner.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/memory.h"
#include "platform/core/scene_caches.h"

namespace pf {

namespace {
// The engine built last. Each constructor saves the earlier value and the destructor puts it back,
// so nested engines must be destroyed in reverse order of creation.
Engine* g_current = nullptr;
double engineClock() { return g_current ? g_current->time().time : 0.0; }

// Every object below `o` (itself included), destroyed or not, parents first.
void collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (auto* c : o->children()) collectSubtree(c, out);
}
}  // namespace

Engine* Engine::current() { return g_current; }

// Returns a reference, so there is no value for "no engine": it aborts instead. Code that may run
// without an engine should test Engine::current().
Engine& engine() {
    if (!g_current) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *g_current;
}

// Index -1 marks a scene that came from no table entry. The empty active scene lets objects be
// created before the first load, and buildScene uses the index to recognise that first load.
Engine::Engine() {
    m_previous = g_current;
    g_current = this;
    events::setClock(engineClock);
    m_active = std::make_unique<Scene>(this, -1, "");
    m_persistent = std::make_unique<Scene>(this, -1, "DontDestroyOnLoad");
}

// Order matters: shutdown runs component hooks and objectRemoved while the systems still exist,
// and g_current is restored last so that engine() still answers during all of it.
Engine::~Engine() {
    shutdown();
    m_systems.clear();
    g_current = m_previous;
}

// Runs once, however often it is called. The active scene goes before the kept-alive objects;
// coroutines still left after that are destroyed by hand because their handles do not free
// themselves.
void Engine::shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    unloadActiveScene();
    std::vector<GameObject*> roots;
    for (auto& o : m_persistent->m_objects)
        if (!o->parent()) roots.push_back(o.get());
    for (auto* r : roots) destroy(r);
    processRemovals();
    for (auto& t : m_tasks) t.handle.destroy();
    m_tasks.clear();
    m_timers.clear();
}

// ---- scene table ---------------------------------------------------------------------

void Engine::registerScene(int index, std::string name, std::function<void(Scene&)> build) {
    m_sceneTable[index] = SceneDef{index, std::move(name), std::move(build)};
}

// Only records the request; frame() carries it out after the removals. An unknown index is
// rejected here, which leaves an earlier valid request in place.
void Engine::loadScene(int index) {
    if (!m_sceneTable.count(index)) {
        log::error("loadScene: no scene with build index " + std::to_string(index));
        return;
    }
    m_pendingLoad = index;
}

bool Engine::loadSceneNow(int index) {
    auto it = m_sceneTable.find(index);
    if (it == m_sceneTable.end()) {
        log::error("loadScene: no scene with build index " + std::to_string(index));
        return false;
    }
    // Cleared before the unload and build, so an older request is dropped, while one made by a
    // hook during this load survives until the end of a later frame.
    m_pendingLoad.reset();
    unloadActiveScene();
    buildScene(it->second);
    return true;
}

// The old scene must already be unloaded, since assigning m_active frees it. While the depth is
// raised, added components are only queued, so awake runs with the whole scene in place.
void Engine::buildScene(const SceneDef& def) {
    const bool replacing = m_active && m_active->index() >= 0;
    m_active = std::make_unique<Scene>(this, def.index, def.name);
    events::record("scene", {{"index", def.index}, {"name", def.name}});
    ++m_buildDepth;
    if (def.build) def.build(*m_active);
    --m_buildDepth;
    flushLifecycle();
    // The previous scene is gone and the new one holds what it uses: cached pictures only
    // the previous one used go now.
    scene_caches::releaseUnused();
    // The allocator would keep the previous scene's pictures (tens of MiB): given back here,
    // inside the load, rather than in a frame. The first scene has nothing to give back.
    if (replacing) memory::giveBackFreed();
}

// Queueing the roots is enough, because processRemovals collects their subtrees. Objects moved by
// dontDestroyOnLoad are no longer in this list and so survive.
void Engine::unloadActiveScene() {
    std::vector<GameObject*> roots;
    for (auto& o : m_active->m_objects)
        if (!o->parent()) roots.push_back(o.get());
    for (auto* r : roots) destroy(r);
    processRemovals();
}

// ---- objects -------------------------------------------------------------------------

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    return m_active->createObject(std::move(name), parent);
}

// The raised depth delays awake and onEnable until the object is built and parented. Inside
// another build the depth stays above 0 here, and the outer build does the flush.
GameObject* Engine::instantiate(const Prefab& prefab, GameObject* parent, bool worldPositionStays) {
    ++m_buildDepth;
    GameObject* root = m_active->createObject(prefab.name);
    if (prefab.build) prefab.build(*root);
    if (parent) root->setParent(parent, worldPositionStays);
    --m_buildDepth;
    if (m_buildDepth == 0) flushLifecycle();
    return root;
}

GameObject* Engine::instantiate(const Prefab& prefab, Vec3 position, float rotation, GameObject* parent) {
    // This extra level keeps the inner instantiate from flushing: the depth goes 0, 1, 2, 1 and
    // the inner check for 0 fails. Awake therefore sees the final position and rotation.
    ++m_buildDepth;
    GameObject* root = instantiate(prefab, parent, false);
    root->setPosition(position);
    root->setRotation(rotation);
    --m_buildDepth;
    if (m_buildDepth == 0) flushLifecycle();
    return root;
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->isDestroyed()) return;
    // The whole tree moves, even when a child was passed, so that no parent and child end up owned
    // by different scenes.
    obj = obj->root();
    if (obj->m_scene == m_persistent.get()) return;
    std::vector<GameObject*> subtree;
    collectSubtree(obj, subtree);
    // Taken before the loop, which changes obj->m_scene on its first pass; the reference keeps
    // pointing at the old scene's list. Moving the unique_ptr leaves the object's address
    // unchanged, so raw pointers to it stay valid.
    auto& from = obj->m_scene->m_objects;
    for (GameObject* o : subtree) {
        auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == o; });
        if (it != from.end()) {
            m_persistent->m_objects.push_back(std::move(*it));
            from.erase(it);
        }
        o->m_scene = m_persistent.get();
        o->m_dontDestroyOnLoad = true;
    }
}

// The object counts as destroyed at once but stays allocated until processRemovals. The check on
// entry keeps it from being queued twice.
void Engine::destroy(GameObject* obj) {
    if (!obj || obj->isDestroyed()) return;
    obj->markDestroyed();
    m_removeQueue.push_back(obj);
}

void Engine::destroy(Component* c) {
    if (!c || c->isDestroyed()) return;
    c->m_token->alive = false;
    m_componentRemoveQueue.push_back(c);
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
    for (Scene* s : {m_active.get(), m_persistent.get()}) {
        // Index loops: a callback may create objects.
        for (size_t i = 0; i < s->m_objects.size(); ++i) {
            GameObject* o = s->m_objects[i].get();
            if (o->parent() || o->isDestroyed()) continue;
            o->visit([&](const GameObject& x) { fn(const_cast<GameObject&>(x)); });
        }
    }
}

// The first match in forEachObject order, so an object of the active scene wins over a kept-alive
// one.
GameObject* Engine::findWithTag(const std::string& tag) const {
    auto all = findGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
    });
    return out;
}

// A key with a slash matches a full path or its end on a name boundary. "Panel/Ok" fits
// "Root/Panel/Ok" (13 - 8 = 5, and character 4 is a slash) but not "Root/MyPanel/Ok", where the
// character before the match is "y". The walk cannot stop early, so the test on `found` keeps the
// first hit.
GameObject* Engine::findImpl(const std::string& key, bool includeInactive) const {
    GameObject* found = nullptr;
    bool isPath = key.find('/') != std::string::npos;
    forEachObject([&](GameObject& o) {
        if (found || (!includeInactive && !o.activeInHierarchy())) return;
        if (isPath) {
            std::string p = o.path();
            if (p == key || (p.size() > key.size() && p.compare(p.size() - key.size(), key.size(), key) == 0 &&
                             p[p.size() - key.size() - 1] == '/'))
                found = &o;
        } else if (o.name == key) {
            found = &o;
        }
    });
    return found;
}

GameObject* Engine::find(const std::string& key) const { return findImpl(key, false); }
GameObject* Engine::findIncludingInactive(const std::string& key) const { return findImpl(key, true); }

// ---- lifecycle -----------------------------------------------------------------------

void Engine::componentAdded(Component* c) {
    // Appending here fixes the order in which start and the update calls later run.
    m_components.push_back(c);
    if (building()) m_pendingLifecycle.push_back(c);
    else runAwakeEnable(c);
}

void Engine::flushLifecycle() {
    while (!m_pendingLifecycle.empty()) {
        std::vector<Component*> batch;
        // Swapped out first because awake may instantiate prefabs, which queues and flushes more
        // components. That nested flush then sees only the new ones, and this loop's vector is not
        // changed under it.
        batch.swap(m_pendingLifecycle);
        for (Component* c : batch) runAwakeEnable(c);
    }
}

// Awake needs an active object but not an enabled component. The flag is set before the call so
// that re-entry cannot repeat it, and enableComponent checks everything again because awake may
// have disabled or destroyed the component.
void Engine::runAwakeEnable(Component* c) {
    if (c->isDestroyed() || !c->m_object->activeInHierarchy()) return;
    if (!c->m_awoken) {
        c->m_awoken = true;
        c->awake();
    }
    enableComponent(c);
}

void Engine::enableComponent(Component* c) {
    if (c->isDestroyed() || c->m_enabledCalled || !c->m_enabled || !c->m_object->activeInHierarchy()) return;
    c->m_enabledCalled = true;
    c->onEnable();
}

// Acts only after a matching onEnable, which keeps the two hooks paired. It does not test for
// destruction, since processRemovals relies on it for components already marked destroyed.
void Engine::disableComponent(Component* c) {
    if (!c->m_enabledCalled) return;
    c->m_enabledCalled = false;
    c->onDisable();
}

void Engine::activationChanged(GameObject& root) {
    if (building()) {
        // Wired after the build; awake and onEnable run when the build is flushed.
        root.visit([&](const GameObject& o) {
            for (auto& c : o.m_components) m_pendingLifecycle.push_back(c.get());
        });
        // A deactivation during a build still needs its onDisable if already enabled.
    }
    // A snapshot, so hooks that add or move children do not disturb the walk. The wanted state is
    // worked out afresh for each component, as an earlier hook may have changed it.
    std::vector<GameObject*> subtree;
    collectSubtree(&root, subtree);
    for (GameObject* o : subtree) {
        if (o->isDestroyed()) continue;
        // Index loop: a hook may add components.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            bool shouldRun = !c->isDestroyed() && c->m_enabled && o->activeInHierarchy();
            if (shouldRun && !c->m_enabledCalled) {
                if (!building()) runAwakeEnable(c);
            } else if (!shouldRun && c->m_enabledCalled) {
                disableComponent(c);
            }
        }
    }
}

void Engine::startPending() {
    // The count is fixed before the loop: components added by a start() get theirs next frame, and
    // indexing stays valid if the vector grows. The loops in frame() do the same.
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c->m_started && c->m_enabledCalled && !c->isDestroyed()) {
            c->m_started = true;
            c->start();
        }
    }
}

// ---- the frame -----------------------------------------------------------------------

void Engine::frame(float unscaledDt) {
    Time& t = m_time;
    if (unscaledDt < 0) unscaledDt = 0;
    // Game time is capped after a long stall, while the unscaled clock below still advances by the
    // full amount.
    float dt = std::min(unscaledDt, t.maximumDeltaTime);
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    ++t.frameCount;

    for (auto& s : m_systems) s->beginFrame();
    startPending();

    // Fixed steps run on the scaled clock before the frame's update.
    float scaled = dt * std::max(0.f, t.timeScale);
    // What is left over carries to later frames. With a step of 0.02 and 0.05 collected, two steps
    // run and 0.01 remains.
    t.fixedAccumulator += scaled;
    int steps = 0;
    // The floor keeps a zero or negative fixedDeltaTime from making a step that never uses up the
    // accumulator.
    const double step = std::max(1e-4f, t.fixedDeltaTime);
    while (t.fixedAccumulator + 1e-9 >= step && steps < t.maxFixedStepsPerFrame) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        t.deltaTime = static_cast<float>(step);
        size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c->m_started && c->m_enabledCalled && !c->isDestroyed()) c->fixedUpdate();
        }
        for (auto& s : m_systems) s->fixedStep(static_cast<float>(step));
        t.inFixedStep = false;
        ++steps;
    }
    // At the cap, a backlog of more than one step is cut to half a step so that slow frames do not
    // pile up ever more work. With a step of 0.02 and a cap of 5, 0.17 leaves 0.07 after five
    // steps, which becomes 0.01.
    if (steps == t.maxFixedStepsPerFrame && t.fixedAccumulator > step) t.fixedAccumulator = step * 0.5;

    // The fixed steps overwrote deltaTime, so the frame's own value is set again. The clock
    // advances only now: during fixedUpdate, `time` still holds the previous frame's value.
    t.deltaTime = scaled;
    t.time += scaled;

    for (auto& s : m_systems) s->preUpdate();
    {
        size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c->m_started && c->m_enabledCalled && !c->isDestroyed()) c->update();
        }
    }
    runScheduler();
    {
        size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c->m_started && c->m_enabledCalled && !c->isDestroyed()) c->lateUpdate();
        }
    }
    for (auto& s : m_systems) s->lateUpdate();

    processRemovals();
    if (m_pendingLoad) {
        int index = *m_pendingLoad;
        m_pendingLoad.reset();
        loadSceneNow(index);
    }
    for (auto& s : m_systems) s->endFrame();
}

void Engine::processRemovals() {
    // Repeats until both queues stay empty, because onDisable and onDestroy may destroy more.
    // Swapping the queues out lets those hooks add to them during the pass.
    while (!m_removeQueue.empty() || !m_componentRemoveQueue.empty()) {
        std::vector<GameObject*> objs;
        objs.swap(m_removeQueue);
        std::vector<Component*> comps;
        comps.swap(m_componentRemoveQueue);

        for (Component* c : comps) {
            disableComponent(c);
            // A component that never awoke gets no onDestroy. The flag prevents a second call when
            // both the component and its object were queued.
            if (c->m_awoken && !c->m_destroyCalled) {
                c->m_destroyCalled = true;
                c->onDestroy();
            }
        }
        std::vector<GameObject*> all;
        for (GameObject* o : objs) collectSubtree(o, all);
        // The whole batch is disabled before the first onDestroy of its objects, so those hooks
        // run with no component of the batch still enabled.
        for (GameObject* o : all)
            for (size_t i = 0; i < o->m_components.size(); ++i) disableComponent(o->m_components[i].get());
        for (GameObject* o : all)
            for (size_t i = 0; i < o->m_components.size(); ++i) {
                Component* c = o->m_components[i].get();
                if (c->m_awoken && !c->m_destroyCalled) {
                    c->m_destroyCalled = true;
                    c->onDestroy();
                }
            }
        // Systems are told while the objects and their components can still be read; freeing comes
        // later.
        for (GameObject* o : all)
            for (auto& s : m_systems) s->objectRemoved(*o);

        // Forget the components before freeing them.
        std::unordered_set<Component*> dead(comps.begin(), comps.end());
        for (GameObject* o : all)
            for (auto& c : o->m_components) dead.insert(c.get());
        // This list holds raw pointers, so dead entries must leave before their owners are freed,
        // or the next update loop would follow them.
        m_components.erase(
            std::remove_if(m_components.begin(), m_components.end(), [&](Component* c) { return dead.count(c) > 0; }),
            m_components.end());
        m_pendingLifecycle.erase(std::remove_if(m_pendingLifecycle.begin(), m_pendingLifecycle.end(),
                                                [&](Component* c) { return dead.count(c) > 0; }),
                                 m_pendingLifecycle.end());
        // Must come before the objects are freed, since it reaches each component's list through
        // m_object, which may belong to the same batch.
        for (Component* c : comps) {
            auto& list = c->m_object->m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& u) { return u.get() == c; }), list.end());
        }
        // Free the objects: detach each removed root from a live parent, then drop the lot.
        std::unordered_set<GameObject*> deadObjs(all.begin(), all.end());
        // Only an object whose parent lives on has to be unhooked; otherwise parent and child go
        // together.
        for (GameObject* o : objs)
            if (o->m_parent && !deadObjs.count(o->m_parent)) o->detachFromParent();
        for (Scene* s : {m_active.get(), m_persistent.get()}) {
            auto& v = s->m_objects;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& u) { return deadObjs.count(u.get()) > 0; }), v.end());
        }
    }
    // Sequences and delayed calls of removed owners stop here.
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.owner->alive; }),
                   m_timers.end());
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (!it->owner->alive) {
            it->handle.destroy();
            it = m_tasks.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- scheduler -----------------------------------------------------------------------

void Engine::schedule(Component* owner, const std::string& name, std::function<void()> fn, double delay,
                      double period) {
    // A negative delay counts as none. A negative period means one call, zero a call each frame,
    // and a positive one a repeat. Appending with a rising seq keeps m_timers sorted by it, which
    // the binary search in runScheduler needs.
    m_timers.push_back(Timer{owner->lifeToken(), owner, name, std::move(fn), m_time.time + std::max(0.0, delay), period,
                             ++m_timerSeq});
}

// A null name cancels all timers of the owner.
void Engine::cancelScheduled(Component* owner, const std::string* name) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const Timer& t) { return t.comp == owner && (!name || t.name == *name); }),
                   m_timers.end());
}

bool Engine::isScheduled(const Component* owner, const std::string& name) const {
    // The token test matters during runScheduler: a one-shot call is already spent when its
    // function runs, so it can ask here and schedule itself again.
    for (auto& t : m_timers)
        if (t.comp == owner && t.name == name && t.owner->alive) return true;
    return false;
}

void Engine::runScheduler() {
    const double now = m_time.time;
    // Due timers run in order of due time, then of scheduling; a call scheduled while
    // these run waits for the next frame.
    std::vector<unsigned long long> due;
    std::vector<std::pair<double, unsigned long long>> order;
    for (auto& t : m_timers)
        if (t.owner->alive && t.due <= now + 1e-6) order.push_back({t.due, t.seq});
    if (!order.empty()) {
        std::sort(order.begin(), order.end());
        // Timers are appended in seq order, so a binary search by seq finds each one even
        // after earlier ones were erased.
        auto findSeq = [&](unsigned long long seq) -> Timer* {
            // Searched anew for each call, because the functions run below may add or cancel
            // timers and so move or remove the entries.
            auto it = std::lower_bound(m_timers.begin(), m_timers.end(), seq,
                                       [](const Timer& t, unsigned long long s) { return t.seq < s; });
            return (it != m_timers.end() && it->seq == seq) ? &*it : nullptr;
        };
        std::vector<unsigned long long> finished;
        for (auto& [when, seq] : order) {
            Timer* t = findSeq(seq);
            if (!t || !t->owner->alive) continue;
            std::function<void()> fn = t->fn;  // the timer may be cancelled from inside
            if (t->period < 0) {
                finished.push_back(seq);
                // Gives this timer a dead token of its own. Clearing the shared one would mark the
                // owner itself as dead.
                t->owner = std::make_shared<LifeToken>(LifeToken{false});  // spent
            } else {
                // Repeats keep their rhythm: due at 10 with period 0.5 and now at 10.1, the next
                // is 10.5. If now is 11.2, 10.5 has passed too, so the next becomes 11.7 and the
                // missed calls are dropped.
                t->due += t->period > 0 ? t->period : 1e-9;
                if (t->due <= now && t->period > 0) t->due = now + t->period;
            }
            // Runs last because it may change m_timers, after which `t` can no longer be used.
            fn();
        }
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.owner->alive; }),
                       m_timers.end());
    }

    // Sequences.
    if (!m_tasks.empty()) {
        // Working from a list of ids lets sequences start or stop others meanwhile. One started
        // during this pass has already run to its first wait and is not resumed again here.
        std::vector<int> ids;
        ids.reserve(m_tasks.size());
        for (auto& t : m_tasks) ids.push_back(t.id);
        for (int id : ids) {
            auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [&](auto& t) { return t.id == id; });
            if (it == m_tasks.end() || !it->owner->alive) continue;
            auto& p = it->handle.promise();
            double clock = p.unscaled ? m_time.unscaledTime : m_time.time;
            // Both conditions must hold: the chosen clock has reached wakeAt, and the frame number
            // has reached wakeFrame. The second makes even a wait of zero seconds last until the
            // next frame.
            if (clock + 1e-6 < p.wakeAt || m_time.frameCount < p.wakeFrame) continue;
            // A copy, since resuming may grow or shrink m_tasks and leave a reference into it
            // dangling.
            RunningTask copy = *it;
            resumeTask(copy);
        }
    }
}

void Engine::resumeTask(RunningTask& t) {
    Task::Handle h = t.handle;
    // Saved and restored because a sequence can start another, which resumes at once inside it.
    // Each level needs its own id and stop flag.
    int outer = m_runningTask;
    bool outerStop = m_stopRunning;
    m_runningTask = t.id;
    m_stopRunning = false;
    h.resume();
    bool stopNow = m_stopRunning;
    m_runningTask = outer;
    m_stopRunning = outerStop;
    // The sequence asked to stop itself. Now that control is back here its frame can be destroyed,
    // whether it is waiting or finished.
    if (stopNow) {
        auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [&](auto& x) { return x.id == t.id; });
        if (it != m_tasks.end()) m_tasks.erase(it);
        h.destroy();
        return;
    }
    if (h.done()) {
        // An exception kept in the promise is logged and goes no further, so one failing sequence
        // does not end the frame. It must be read before destroy() frees the promise.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                log::error(std::string("sequence on ") + t.comp->gameObject().name + " failed: " + e.what());
            } catch (...) {
                log::error("sequence on " + t.comp->gameObject().name + " failed");
            }
        }
        auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [&](auto& x) { return x.id == t.id; });
        if (it != m_tasks.end()) m_tasks.erase(it);
        h.destroy();
    }
}

// Runs the task up to its first wait before returning, so the id may belong to a sequence that has
// already ended. Ids start at 1, which leaves 0 for an invalid task and for "none running".
int Engine::startTask(Component* owner, Task task) {
    if (!task.valid()) return 0;
    RunningTask t{owner->lifeToken(), owner, ++m_taskSeq, task.release()};
    // Listed before the first resume so that stopTask can find it even from inside its own first
    // stretch.
    m_tasks.push_back(t);
    resumeTask(t);
    return t.id;
}

void Engine::stopTask(Component* owner, int id) {
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (it->comp == owner && (id < 0 || it->id == id)) {
            if (it->id == m_runningTask) {  // cannot free a coroutine from inside itself
                // Its code goes on until it next suspends or ends; resumeTask then removes and
                // destroys it.
                m_stopRunning = true;
                ++it;
                continue;
            }
            it->handle.destroy();
            it = m_tasks.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- awaiters ------------------------------------------------------------------------

void WaitAwaiter::await_suspend(Task::Handle h) const noexcept {
    // Stores the wake conditions in the promise, where runScheduler checks them each frame. A wait
    // of 0.5 begun at time 3.0 in frame 100 resumes once the clock reaches 3.5, in frame 101 at
    // the earliest.
    auto& p = h.promise();
    Engine& e = engine();
    p.unscaled = unscaled;
    p.wakeAt = (unscaled ? e.time().unscaledTime : e.time().time) + std::max(0.f, seconds);
    p.wakeFrame = e.time().frameCount + 1;
}

void NextFrameAwaiter::await_suspend(Task::Handle h) const noexcept {
    auto& p = h.promise();
    p.unscaled = false;
    // Zero is already reached by the game clock, so the frame number alone decides, even while
    // game time stands still.
    p.wakeAt = 0;
    p.wakeFrame = engine().time().frameCount + 1;
}

}  // namespace pf
