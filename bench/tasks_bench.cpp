// The chore hub: the logic of one frame with a chore open, and a chore opened a second time
// to its first frame drawn (the hub's own load to the first frame is in the scenes' benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "bench/bench_support.h"
#include "main/game.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/system/system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "tasks/chore_frame.h"
#include "tasks/hub_scene.h"
#include "tasks/mini_games.h"

namespace {

// One frame of game logic (components, physics, UI events; no drawing) with chore `i` of
// the hub open and running: 0 the dials turning, 1 the shields, 4 the reactor showing its
// sequence, 6 the drinks machine.
void BM_ChoreFrameLogic(benchmark::State& state) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Engine engine;
    engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    engine.addSystem(std::make_unique<pf::UISystem>());
    pf::ui::setScreenSize({720, 1280});
    engine.registerScene(3, "ChoreHub", tasks::buildChoreHub);
    engine.loadSceneNow(3);
    engine.frame(1 / 60.f);
    auto* hub = engine.findObjectOfType<tasks::MiniGames>();
    hub->Tasks[static_cast<size_t>(state.range(0))]->setActive(true);
    for (int i = 0; i < 100; ++i) engine.frame(1 / 60.f);  // past set-up and the first delays
    for (auto _ : state) engine.frame(1 / 60.f);
    pf::ui::clearScreenSize();
}
BENCHMARK(BM_ChoreFrameLogic)->Arg(0)->Arg(1)->Arg(4)->Arg(6)->ArgName("chore")->Unit(benchmark::kMicrosecond);

// Chore `i` opened from the hub in the same run a second time (the hub reloaded in between,
// as its close button does), from the tap to the first frame drawn, with a warm disk cache:
// what the player waits for when opening a chore again. The whole game in-process, drawn by
// SDL's software renderer as a headless run draws.
void BM_ChoreReopenToFirstFrame(benchmark::State& state) {
    const size_t chore = static_cast<size_t>(state.range(0));
    std::string prefs = bench::tempDir("prefs"), cache = bench::tempDir("cache");
    pf::log::setPrintLevel(pf::LogLevel::Error);
    {
        bench::InProcessGame game(prefs, cache);
        pf::Engine& engine = *game.engine;
        // The hub built and drawn; its button for the chore.
        auto hubButton = [&]() -> pf::Button* {
            engine.loadSceneNow(tasks::kHubScene);
            game.frame();
            game.frame();
            auto* hub = engine.findObjectOfType<tasks::MiniGames>();
            if (!hub || chore >= hub->Tasks.size()) return nullptr;
            static const char* const kButtons[] = {"OpenCalibrateDisributor",
                                                   "OpenPrimeShileds",
                                                   "UnlockManifolds",
                                                   "RecordTemperature",
                                                   "StartReactor",
                                                   "SwipeCard",
                                                   "BuyDrinks"};
            pf::GameObject* o = engine.findIncludingInactive(kButtons[chore]);
            return o ? o->getComponent<pf::Button>() : nullptr;
        };
        pf::Button* button = hubButton();
        if (button) button->click();  // the first opening fills the cache
        bool ok = button != nullptr;
        game.frame();
        game.frame();
        pf::disk_cache::flush();
        for (auto _ : state) {
            button = hubButton();
            ok = ok && button;
            auto t0 = std::chrono::steady_clock::now();
            if (button) button->click();  // the chore's pictures are set when it opens
            game.frame();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            game.frame();
            pf::disk_cache::flush();
        }
        if (!ok) state.SkipWithError("chore not found");
    }
    std::filesystem::remove_all(prefs);
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_ChoreReopenToFirstFrame)
    ->DenseRange(0, 6)
    ->ArgName("chore")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
