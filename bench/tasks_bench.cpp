// The chore hub: the logic of one frame with a chore open (its load to the first frame is in
// the scenes' benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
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

}  // namespace
