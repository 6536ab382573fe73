#pragma once
// What the benchmarks share: a private temporary folder, a whole in-process run to the first
// frame, and a whole game process to its first frame.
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

namespace bench {

// A fresh folder under the temp folder; the caller removes it.
inline std::string tempDir(const std::string& what) {
    std::string tmpl = (std::filesystem::temp_directory_path() / ("crew-bench-" + what + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

// From constructing the app to its first presented frame of `scene`, headless, in seconds.
inline double appToFirstFrame(int scene, const std::string& prefs, const std::string& cache = "") {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pf::Options opt;
    opt.headless = true;
    opt.frames = 1;
    opt.startScene = scene;
    opt.prefsDir = prefs;
    opt.deviceLang = "en";
    opt.seed = 7;
    opt.cacheDir = cache;
    pf::App app(opt, crew::registerScenes);
    app.run();
    return app.secondsToFirstFrame();
}

// The whole process started in `state.range(0)`: exec, SDL and fonts, the first frame, exit.
inline void coldStartProcess(benchmark::State& state) {
    std::string dir = tempDir("prefs");
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(CREW_GAME_BINARY) +
                      "' --headless --frames 1 --seed 7 --device-lang en --scene " + std::to_string(state.range(0)) +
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

// Every index of the scene table as the benchmark's first argument.
inline void everyScene(benchmark::internal::Benchmark* b) {
    pf::Engine engine;
    crew::registerScenes(engine);
    for (const auto& [index, def] : engine.sceneTable()) b->Arg(index);
    b->ArgName("scene");
}

}  // namespace bench
