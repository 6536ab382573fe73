// Start-up of every scene as a whole process, and the frame cost of the main menu.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"

namespace {

// The whole process to its first frame, started in each scene of the table.
void BM_ColdStartProcessToFirstFrame(benchmark::State& state) { bench::coldStartProcess(state); }
BENCHMARK(BM_ColdStartProcessToFirstFrame)
    ->Apply(bench::everyScene)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One menu frame nobody touches, timed over the frames after the first inside one run:
// logic and UI only (what a window at rest pays), then with the whole 720x1280 screen drawn
// by the software renderer (a frame in which something moves).
void BM_MenuFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    std::string dir = bench::tempDir("prefs");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const long frames = 301;
    for (auto _ : state) {
        pf::Options opt;
        opt.headless = true;
        opt.frames = frames;
        opt.drawEveryFrame = drawn;
        opt.prefsDir = dir;
        opt.deviceLang = "en";
        pf::App app(opt, crew::registerScenes);
        if (app.start() >= 0 || !app.frame()) {
            state.SkipWithError("the menu did not start");
            break;
        }
        auto t0 = std::chrono::steady_clock::now();
        long n = 0;
        while (app.frame()) ++n;
        ++n;  // the last frame ran too
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        app.finish();
        state.SetIterationTime(spent / static_cast<double>(n));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("drawn")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
