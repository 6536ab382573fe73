// Each scene's load to its first presented frame, headless: the whole run from constructing
// the app (SDL without a window, systems, the scene build, the first frame drawn) for every
// scene of the table. "cache:0" paints every picture (the first start ever); "cache:1" reads
// them from a disk cache filled by one run before the timing (every later start).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/engine.h"

namespace {

std::string tempDir(const char* what) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string("crew-bench-") + what + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

double runToFirstFrame(int scene, const std::string& prefs, const std::string& cache) {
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

void BM_SceneLoadToFirstFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const bool cached = state.range(1) != 0;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string prefs = tempDir("prefs"), cache = cached ? tempDir("cache") : std::string();
    if (cached) runToFirstFrame(scene, prefs, cache);  // fills the disk cache
    for (auto _ : state) state.SetIterationTime(runToFirstFrame(scene, prefs, cache));
    std::filesystem::remove_all(prefs);
    if (cached) std::filesystem::remove_all(cache);
}

void sceneArgs(benchmark::internal::Benchmark* b) {
    pf::Engine engine;
    crew::registerScenes(engine);
    for (const auto& [index, def] : engine.sceneTable())
        for (int cached : {0, 1}) b->Args({index, cached});
    b->ArgNames({"scene", "cache"});
}
BENCHMARK(BM_SceneLoadToFirstFrame)->Apply(sceneArgs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
