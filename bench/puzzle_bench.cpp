// The picture puzzle: what loading its scene costs beside the menu, what each picture costs
// to paint, and a frame of play.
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

std::string benchPrefsDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "crew-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return "/tmp";
    return tmpl;
}

// The whole process started straight into a scene, to its first frame and exit: scene 0 is
// the menu's figure, scene 4 the puzzle's (its picture painted on the way).
void BM_ColdStartProcessToFirstSceneFrame(benchmark::State& state) {
    std::string dir = benchPrefsDir();
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(CREW_GAME_BINARY) +
                      "' --headless --frames 1 --seed 1 --device-lang en --scene " + std::to_string(state.range(0)) +
                      " --prefs-dir '" + dir + "' >/dev/null 2>&1";
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int rc = std::system(cmd.c_str());
        auto t1 = std::chrono::steady_clock::now();
        if (rc != 0) state.SkipWithError("game exited with an error");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartProcessToFirstSceneFrame)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("scene")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The scene alone, in an engine without a window: build, start (the deal paints one
// picture) and the first frame's updates. The shared art (background, crew figures, icons)
// is cached after the first iteration, as it would be on a second visit; the pictures are
// painted on every load.
void BM_PuzzleSceneLoadToFirstFrame(benchmark::State& state) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    for (auto _ : state) {
        pf::Engine e;
        e.registerScene(4, "Puzzle", puzzle::buildPuzzleScene);
        pf::Random::seed(1);
        auto t0 = std::chrono::steady_clock::now();
        e.loadSceneNow(4);
        e.frame(1 / 60.f);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_PuzzleSceneLoadToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
