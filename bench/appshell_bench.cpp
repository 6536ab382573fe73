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
BENCHMARK(BM_ColdStartProcessToFirstFrame)->Apply(bench::everyScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One menu frame nobody touches, the difference between a long run and a one-frame run, per
// frame: logic and UI only (what a window at rest pays), then with the whole 720x1280
// screen drawn by the software renderer (a frame in which something moves).
void BM_MenuFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    std::string dir = bench::tempDir("prefs");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto runFrames = [&](long frames) {
        pf::Options opt;
        opt.headless = true;
        opt.frames = frames;
        opt.drawEveryFrame = drawn;
        opt.prefsDir = dir;
        opt.deviceLang = "en";
        auto t0 = std::chrono::steady_clock::now();
        pf::App app(opt, crew::registerScenes);
        app.run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const long frames = 301;
    for (auto _ : state) {
        double one = runFrames(1);
        double many = runFrames(frames);
        state.SetIterationTime((many - one) / (frames - 1));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->ArgName("drawn")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
