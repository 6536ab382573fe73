// The match-three board: the run scan on the phone board and on a huge one (its cost must
// grow with the cells, not faster), and the logic of one frame during a cascade.
#include <benchmark/benchmark.h>

#include <memory>

#include "match3/board_moves.h"
#include "match3/match3_control.h"
#include "match3/match3_node.h"
#include "match3/match3_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"

namespace {

using match3::Match3Control;
using match3::Match3Node;

void BM_Match3IsLine(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Engine engine;
    Match3Control* board = nullptr;
    engine.registerScene(10, "Board", [&](pf::Scene& s) {
        board = s.createObject("Board")->addComponent<Match3Control>();
        board->gridWidth = w;
        board->gridHeight = h;
        board->sampleObject = {"Tile", [](pf::GameObject& o) { o.addComponent<Match3Node>(); }};
        board->color.assign(6, pf::Color::white());
    });
    pf::Random::seed(3);
    engine.loadSceneNow(10);
    engine.frame(1 / 60.f);
    size_t found = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->IsLine());
        found = board->lines().size();
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetComplexityN(static_cast<int64_t>(w) * h);
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_Match3IsLine)->Args({7, 10})->Args({30, 30})->Args({100, 100})->Complexity(benchmark::oN);

// The move search run after every rest of the board, on a board where no swap matches
// (the whole board is searched, as when it is stranded): its cost must grow with the cells.
void BM_Match3MoveSearch(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    match3::moves::Colours c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.cell(x, y) = (x + 2 * y) % 5;
    for (auto _ : state) {
        auto s = match3::moves::findMatchingSwap(c);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(match3::moves::hasRun(c));
    }
    state.SetComplexityN(static_cast<int64_t>(w) * h);
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_Match3MoveSearch)->Args({7, 10})->Args({30, 30})->Args({100, 100})->Complexity(benchmark::oN);

// The real scene (without drawing): half the board's rows cleared at once, then the fall,
// the refill and whatever cascades follow, frame by frame until the board rests again.
void BM_Match3CascadeFrame(benchmark::State& state) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Camera::setScreenSizeOverride(720, 1280);
    pf::Engine engine;
    engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    engine.registerScene(0, "Menu", [](pf::Scene&) {});
    engine.registerScene(10, "MatchThree", match3::buildMatch3Scene);
    pf::Random::seed(11);
    engine.loadSceneNow(10);
    const float dt = 1 / 60.f;
    engine.frame(dt);
    Match3Control* board = engine.findObjectOfType<Match3Control>();
    board->mode = Match3Control::Mode::FreeMove;
    pf::Camera* cam = pf::Camera::main();
    auto tap = [&](int x, int y) {
        pf::Vec2 s = cam->worldToScreenPoint({board->position(x, y), 0});
        pf::Input::beginFrame();
        pf::Input::pointerDown(0, s);
        pf::Input::pointerUp(0, s);
        engine.frame(dt);
    };
    // Even rows all one colour: five runs of seven, nothing down the columns.
    auto startCascade = [&] {
        for (int y = 0; y < board->gridHeight; ++y)
            for (int x = 0; x < board->gridWidth; ++x) board->grid()[x][y]->setId(y % 2 == 0 ? 0 : (x + y) % 5 + 1);
        tap(0, 1);
        tap(1, 1);
        while (!board->isLines()) engine.frame(dt);
    };
    long cascades = 0;
    startCascade();
    for (auto _ : state) {
        if (board->atRest()) {
            state.PauseTiming();
            startCascade();
            ++cascades;
            state.ResumeTiming();
        }
        pf::Input::beginFrame();
        engine.frame(dt);
    }
    state.counters["cascades"] = static_cast<double>(cascades);
    pf::Camera::setScreenSizeOverride(0, 0);
}
BENCHMARK(BM_Match3CascadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
