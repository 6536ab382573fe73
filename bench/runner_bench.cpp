// The runner: one frame's logic and physics with a crowded playfield (its load to the first
// frame is in the scenes' benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "bench/bench_support.h"
#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "runner/chastica.h"
#include "runner/envimoment.h"
#include "runner/item.h"
#include "runner/player_runner.h"
#include "runner/runner_scene.h"

namespace {

// A running runner scene with twenty obstacles on the move (lifted clear of the character, so
// the run never ends) and the particle emitter at work; each iteration is one 60 Hz frame of
// logic and physics, with no drawing. A removed obstacle is replaced at the right edge.
void BM_RunnerFrameTwentyObjects(benchmark::State& state) {
    std::string dir = bench::tempDir("runner");
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Prefs::open(dir);
    pf::Prefs::setString(app::keys::kLocalization, app::kEnglish);
    app::AdsController::resetProcessState();
    pf::Random::seed(3);
    {
        pf::Engine engine;
        engine.time().fixedDeltaTime = 0.02f;
        engine.addSystem(std::make_unique<pf::PhysicsSystem>());
        engine.registerScene(9, "Runner", runner::buildRunnerScene);
        engine.loadSceneNow(9);
        for (int i = 0; i < 80; ++i) engine.frame(1 / 60.f);  // past the wait: running
        auto* spawner = engine.findObjectOfType<runner::Envimoment>();
        spawner->stopAllCoroutines();
        auto* player = engine.findObjectOfType<runner::PlayerRunner>();
        auto live = [&] { return engine.findObjectsOfType<runner::Item>().size(); };
        auto add = [&](float x, int k) {
            auto at = runner::Envimoment::spawnPosition(k % 6);
            engine.instantiate(spawner->Enemys[k % 6], {x, at->y + 6, 0});
        };
        int made = 0;
        for (int i = 0; i < 20; ++i) add(-6.5f + i * 0.57f, made++);
        for (int i = 0; i < 300; ++i) engine.frame(1 / 60.f);  // particles up to their steady number
        size_t particles = 0;
        for (auto _ : state) {
            engine.frame(1 / 60.f);
            state.PauseTiming();
            while (live() < 20) add(5, made++);
            particles = engine.findObjectsOfType<runner::Chastica>().size();
            if (!player->isGame) state.SkipWithError("the run ended");
            state.ResumeTiming();
        }
        state.counters["obstacles"] = double(live());
        state.counters["particles"] = double(particles);
        engine.shutdown();
    }
    app::AdsController::resetProcessState();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunnerFrameTwentyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
