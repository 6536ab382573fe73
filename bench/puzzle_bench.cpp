// The picture puzzle: what each picture costs to paint, and a frame of play (its load to the
// first frame is in the scenes' benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "puzzle/puzzle_mode.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_scene.h"

namespace {

// One picture painted, as a deal paints it.
void BM_PaintPuzzlePicture(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    puzzle::paintPicture(index);  // the crew figures it uses are cached once, as in the game
    for (auto _ : state) benchmark::DoNotOptimize(puzzle::paintPicture(index));
    state.SetLabel(puzzle::pictureNames()[index]);
}
BENCHMARK(BM_PaintPuzzlePicture)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One frame of play with a tap on a tile (selection, swap every second tap): logic and UI,
// no drawing.
void BM_PuzzleFrameWithTap(benchmark::State& state) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Engine e;
    e.registerScene(4, "Puzzle", puzzle::buildPuzzleScene);
    pf::Random::seed(1);
    e.loadSceneNow(4);
    e.frame(1 / 60.f);
    auto* mode = e.findObjectOfType<puzzle::PuzzleMode>();
    int n = 0;
    for (auto _ : state) {
        if (!mode->isGame) mode->ReloadImage();
        mode->Buttons[(n * 5) % 9]->gameObject().getComponent<pf::Button>()->click();
        ++n;
        e.frame(1 / 60.f);
    }
}
BENCHMARK(BM_PuzzleFrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace
