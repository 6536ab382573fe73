// Start-up and frame cost of the main menu.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"

namespace {

std::string tempPrefsDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "crew-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return "/tmp";
    return tmpl;
}

// The whole process: exec, SDL and fonts, first menu frame, exit.
void BM_ColdStartProcessToFirstMenuFrame(benchmark::State& state) {
    std::string dir = tempPrefsDir();
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(CREW_GAME_BINARY) +
                      "' --headless --frames 1 --device-lang en --prefs-dir '" + dir + "' >/dev/null 2>&1";
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int rc = std::system(cmd.c_str());
        auto t1 = std::chrono::steady_clock::now();
        if (rc != 0) state.SkipWithError("game exited with an error");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartProcessToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// In-process: from constructing the app to the first presented menu frame.
void BM_AppToFirstMenuFrame(benchmark::State& state) {
    std::string dir = tempPrefsDir();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        pf::Options opt;
        opt.headless = true;
        opt.frames = 1;
        opt.prefsDir = dir;
        opt.deviceLang = "en";
        pf::App app(opt, crew::registerScenes);
        app.run();
        state.SetIterationTime(app.secondsToFirstFrame());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AppToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One menu frame nobody touches, the difference between a long run and a one-frame run, per
// frame: logic and UI only (what a window at rest pays), then with the whole 720x1280
// screen drawn by the software renderer (a frame in which something moves).
void BM_MenuFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    std::string dir = tempPrefsDir();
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
