// The physics step with many kinematic triggers on the move that no component listens to (as
// obstacles piled on a lose panel, or a crowd of moving pickups), beside one listening shape.
// A pair nobody hears is not tested, so the step's cost stays flat as the silent crowd grows;
// ".../listening:1" makes every trigger a listener, for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace {

class Drift : public pf::Component {
public:
    float dx = 0.001f;
    void fixedUpdate() override {
        pf::Vec3 p = gameObject().position();
        gameObject().setPosition({p.x + dx, p.y, p.z});
        dx = -dx;
    }
};

class Hears : public pf::Component {
public:
    int touches = 0;
    void onTriggerStay(pf::Collider&) override { ++touches; }
};

void BM_PhysicsStepSilentTriggers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool listening = state.range(1) != 0;
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Engine engine;
    engine.time().fixedDeltaTime = 0.02f;
    auto* physics = engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    engine.registerScene(0, "s", [](pf::Scene&) {});
    engine.loadSceneNow(0);
    auto addTrigger = [&](const char* name, float x, float y) {
        auto* o = engine.createObject(name);
        o->localPosition = {x, y, 0};
        auto* rb = o->addComponent<pf::Rigidbody2D>();
        rb->bodyType = pf::BodyType::Kinematic;
        rb->gravityScale = 0;
        o->addComponent<pf::BoxCollider2D>()->isTrigger = true;
        o->addComponent<Drift>();
        return o;
    };
    // A pile: every trigger overlaps its neighbours, all of them over a static floor.
    auto* floor = engine.createObject("Floor");
    floor->addComponent<pf::BoxCollider2D>()->size = {200, 1};
    for (int i = 0; i < count; ++i) {
        auto* o = addTrigger("Pile", (i % 40) * 0.5f, 0.5f + (i / 40) * 0.5f);
        if (listening) o->addComponent<Hears>();
    }
    Hears* one = addTrigger("Listener", 0, 0.5f)->addComponent<Hears>();
    for (int i = 0; i < 5; ++i) engine.frame(0.02f);
    for (auto _ : state) engine.frame(0.02f);  // one fixed step a frame
    state.counters["pairs"] = physics->touchingPairCount();
    state.counters["heard"] = one->touches > 0;
    engine.shutdown();
}
BENCHMARK(BM_PhysicsStepSilentTriggers)
    ->ArgNames({"triggers", "listening"})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({100, 1})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
