/*
 * Measures two engine costs without drawing: updating many components in a frame, and scheduling
 * then delivering delayed calls by name. Each benchmark loads its scene before the timed loop, so
 * set-up stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

using namespace pf;

namespace {

struct Spinner : Component {
    float angle = 0;
    void update() override {
        // At 1/60 s a frame this adds 1.5 degrees.
        angle += 90 * time().deltaTime;
        gameObject().localRotation = angle;
    }
};

struct Caller : Component {
    int calls = 0;
    void awake() override {
        bindMethod("Tick", [this] { ++calls; });
    }
};

}  // namespace

// One frame of a scene with 1,000 objects, each with one updating component.
static void BM_Frame1000Objects(benchmark::State& state) {
    Engine e;
    e.registerScene(0, "bench", [](Scene& s) {
        for (int i = 0; i < 1000; ++i) s.createObject("Obj" + std::to_string(i))->addComponent<Spinner>();
    });
    e.loadSceneNow(0);
    // One frame runs untimed, so first-frame work is not counted.
    e.frame(1.f / 60);
    for (auto _ : state) e.frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

// Scheduling 10,000 delayed calls and running them all in one frame.
static void BM_Schedule10000DelayedCalls(benchmark::State& state) {
    Engine e;
    e.registerScene(0, "bench", [](Scene&) {});
    e.loadSceneNow(0);
    std::vector<Caller*> callers;
    for (int i = 0; i < 100; ++i) callers.push_back(e.createObject("C")->addComponent<Caller>());
    for (auto _ : state) {
        // Each of the 100 callers gets 100 calls, with delays from 0 to 0.06 s, all shorter than
        // the 0.1 s frame that follows.
        for (int i = 0; i < 10000; ++i) callers[i % 100]->invoke("Tick", 0.01f * (i % 7));
        e.frame(0.1f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Schedule10000DelayedCalls)->Unit(benchmark::kMillisecond);
