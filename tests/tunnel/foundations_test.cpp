// The singleton base, the object pool and the pointer helpers.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "tunnel/object_pool.h"
#include "tunnel/singleton_component.h"
#include "tunnel/utilities.h"

namespace Corvane {
// A stand-in for the controller, outside any test namespace so its name reads plainly.
class SoloThing : public SingletonComponent<SoloThing> {};
}  // namespace Corvane

namespace {

using Corvane::ObjectPool;
using Corvane::SoloThing;

// Reads the instance while it is being created, before the controller's own hook ran.
struct EarlyReader : pf::Component {
    SoloThing* seen = nullptr;
    // The lookup happens inside awake, so it must find the component in the scene even though that
    // component has not registered itself yet.
    void awake() override { seen = SoloThing::Instance(); }
};

class Foundations : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::log::clear();
        // The log and the input state are static and shared by all tests in the process, so
        // leftovers from an earlier test would otherwise show up here.
        pf::Input::reset();
    }
    // Registers the scene, loads it and runs one frame, so awake hooks have run when it returns. A
    // failed load ends only this helper and not the calling test, although the test is still
    // marked as failed.
    void load(std::function<void(pf::Scene&)> build) {
        engine.registerScene(1, "S", std::move(build));
        ASSERT_TRUE(engine.loadSceneNow(1));
        engine.frame(1 / 60.f);
    }
    pf::Engine engine;
};

TEST_F(Foundations, InstanceFindsAndRegisters) {
    EarlyReader* reader = nullptr;
    SoloThing* thing = nullptr;
    load([&](pf::Scene& s) {
        // The reader is created before the singleton on purpose, so that its awake comes first.
        auto* o = s.createObject("Reader");
        reader = o->addComponent<EarlyReader>();
        thing = s.createObject("Thing")->addComponent<SoloThing>();
    });
    EXPECT_EQ(reader->seen, thing);
    EXPECT_TRUE(SoloThing::Exists());
    // Registering the current instance again succeeds and logs nothing. Only a different component
    // is refused.
    EXPECT_TRUE(thing->SetInstance());
    EXPECT_FALSE(pf::log::contains("already set"));
}

TEST_F(Foundations, ASecondOneIsRefusedAndKeepsRunning) {
    SoloThing *first = nullptr, *second = nullptr;
    load([&](pf::Scene& s) {
        first = s.createObject("A")->addComponent<SoloThing>();
        second = s.createObject("B")->addComponent<SoloThing>();
    });
    EXPECT_TRUE(pf::log::contains("[SingletonComponent] Instance already set for type Corvane::SoloThing"));
    EXPECT_EQ(SoloThing::Instance(), first);
    // Refusal affects just the registration: the second component is neither disabled nor
    // destroyed, and the first stays the instance.
    EXPECT_TRUE(second->enabled());
    EXPECT_FALSE(second->isDestroyed());
}

TEST_F(Foundations, AnUnloadedInstanceCountsAsNone) {
    load([](pf::Scene& s) { s.createObject("A")->addComponent<SoloThing>(); });
    engine.registerScene(2, "Empty", [](pf::Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow(2));
    EXPECT_FALSE(SoloThing::Exists());
    // Cleared so that the message checked below must come from the Instance call and not from
    // loading the scenes.
    pf::log::clear();
    EXPECT_EQ(SoloThing::Instance(), nullptr);
    EXPECT_TRUE(
        pf::log::contains("[SingletonComponent] Returning null instance for component of type Corvane::SoloThing."));
}

TEST_F(Foundations, PoolHandsOutFreeCopiesOldestFirst) {
    std::unique_ptr<ObjectPool> pool;
    pf::GameObject* parent = nullptr;
    load([&](pf::Scene& s) { parent = s.createObject("drop_pool"); });
    int built = 0;
    // The pool is made after load because its parent object is created by the scene builder. The
    // five copies are built at once, inactive and under that parent.
    pool = std::make_unique<ObjectPool>(pf::Prefab{"Drop", [&](pf::GameObject&) { ++built; }}, 5, parent);
    ASSERT_EQ(pool->instantiatedObjects.size(), 5u);
    for (auto& o : pool->instantiatedObjects) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), parent);
    }
    for (int i = 0; i < 5; ++i) {
        // GetObject returns the first inactive copy in list order and does not activate it. The
        // caller must activate it, or the next call hands out the same object again.
        pf::GameObject* a = pool->GetObject();
        EXPECT_EQ(pool->GetObject(), a);  // not activated yet: the same one again
        EXPECT_EQ(a, pool->instantiatedObjects[i].get());
        a->setActive(true);
    }
    // With all five active the pool grows by one copy instead of returning null, and the new copy
    // goes under the same parent.
    pf::GameObject* sixth = pool->GetObject();
    EXPECT_EQ(pool->instantiatedObjects.size(), 6u);
    EXPECT_EQ(built, 6);
    EXPECT_EQ(sixth->parent(), parent);

    // Active under an inactive parent still counts as in use.
    pf::GameObject* holder = engine.createObject("holder");
    // Copy 0 is active itself but hidden by its inactive holder. Were the pool to judge by
    // visibility in the hierarchy it would hand copy 0 out again. It goes by the object's own
    // flag, so all six count as used and a seventh is built.
    pool->instantiatedObjects[0]->setParent(holder, false);
    holder->setActive(false);
    sixth->setActive(true);
    EXPECT_EQ(pool->GetObject()->name, "Drop");
    EXPECT_EQ(pool->instantiatedObjects.size(), 7u);

    // Returning also brings back copies that were moved elsewhere: copy 0 leaves the holder and is
    // under the pool's parent again. The next request then starts from the front of the list.
    pool->ReturnAllObjectsToPool();
    for (auto& o : pool->instantiatedObjects) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), parent);
    }
    EXPECT_EQ(pool->GetObject(), pool->instantiatedObjects[0].get());
}

TEST_F(Foundations, MouseDownIsTrueInTheFrameOfTheTouchOnly) {
    load([](pf::Scene&) {});
    // beginFrame ends the one-frame press and release states, so it has to come before the touch.
    // The next call turns the press into a hold.
    pf::Input::beginFrame();
    pf::Input::pointerDown(0, {100, 200});
    EXPECT_TRUE(Corvane::Utilities::MouseDown(0));
    EXPECT_FALSE(Corvane::Utilities::MouseDown(1));
    EXPECT_EQ(Corvane::Utilities::MousePosition(0), (pf::Vec2{100, 200}));
    // A pointer that has not touched the screen reports the origin.
    EXPECT_EQ(Corvane::Utilities::MousePosition(3), (pf::Vec2{0, 0}));
    pf::Input::beginFrame();
    EXPECT_FALSE(Corvane::Utilities::MouseDown(0));  // held
    pf::Input::pointerUp(0, {100, 200});
    EXPECT_TRUE(Corvane::Utilities::MouseUp(0));
    // The release lasts one frame as well, and the next beginFrame clears it.
    pf::Input::beginFrame();
    EXPECT_FALSE(Corvane::Utilities::MouseUp(0));
}

}  // namespace
