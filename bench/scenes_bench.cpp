// Each scene's load to its first presented frame, headless: the whole run from constructing
// the app (SDL without a window, systems, the scene build, the first frame drawn) for every
// scene of the table. "cache:0" paints every picture (the first start ever); "cache:1" reads
// them from a disk cache filled by one run before the timing (every later start).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include <cstdio>

#include "bench/bench_support.h"
#include "main/game.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/memory.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/system/system.h"
#include "platform/ui/ui_system.h"

namespace {

void BM_SceneLoadToFirstFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const bool cached = state.range(1) != 0;
    std::string prefs = bench::tempDir("prefs"), cache = cached ? bench::tempDir("cache") : std::string();
    if (cached) bench::appToFirstFrame(scene, prefs, cache);  // fills the disk cache
    for (auto _ : state) state.SetIterationTime(bench::appToFirstFrame(scene, prefs, cache));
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

namespace {

double residentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4096.0 / (1024 * 1024);
}

constexpr double kMiB = 1024.0 * 1024.0;

// Where the memory is at one moment: the allocator (in use, and freed but kept: glibc still
// counts pages it gave back after a scene change, so "held" is an upper bound), what the
// renderer holds, the pictures' own pixels, the sounds, the event and log records.
struct MemoryPoint {
    double rss, heapInUse, heapHeld, textLines, scaled, native, pixels, clips;
    size_t textures, events, logLines;
};

MemoryPoint measure(pf::Renderer& r) {
    const auto heap = pf::memory::heapUse();
    const auto u = r.memoryUse();
    return {residentMiB(),
            heap.inUse / kMiB,
            heap.held / kMiB,
            u.textLineBytes / kMiB,
            u.scaledBytes / kMiB,
            u.nativeBytes / kMiB,
            pf::Texture::livePixelBytes() / kMiB,
            pf::AudioClip::liveBytes() / kMiB,
            static_cast<size_t>(pf::Texture::liveCount()),
            pf::events::all().size(),
            pf::log::entries().size()};
}

// One line of the table CREW_MEMORY_TABLE=1 prints (per scene in the first and last round).
void printPoint(const std::string& what, const MemoryPoint& m) {
    std::fprintf(stderr,
                 "%-22s rss %6.1f | heap in use %6.1f held %5.1f | text %5.2f scaled %5.1f native %5.1f | "
                 "pixels %5.1f (%3zu textures) | clips %4.2f | events %5zu log %4zu\n",
                 what.c_str(), m.rss, m.heapInUse, m.heapHeld, m.textLines, m.scaled, m.native, m.pixels, m.textures,
                 m.clips, m.events, m.logLines);
}

void putCounters(benchmark::State& state, const std::string& suffix, const MemoryPoint& m) {
    state.counters["rss_" + suffix + "_MiB"] = m.rss;
    state.counters["heap_" + suffix + "_MiB"] = m.heapInUse;
    state.counters["held_" + suffix + "_MiB"] = m.heapHeld;
    state.counters["renderer_" + suffix + "_MiB"] = m.textLines + m.scaled + m.native;
    state.counters["pixels_" + suffix + "_MiB"] = m.pixels;
    state.counters["textures_" + suffix] = static_cast<double>(m.textures);
}

// Every scene and back to the menu, ten times, in-process (with a disk cache, as a player's
// game has): resident memory and live pictures after the first round and after the tenth,
// with what explains them (the allocator's use and holding, the renderer's copies, pixels).
// Memory, not time.
void BM_SceneRoundsMemory(benchmark::State& state) {
    std::string prefs = bench::tempDir("prefs"), cache = bench::tempDir("cache");
    pf::log::setPrintLevel(pf::LogLevel::Error);
    const bool table = std::getenv("CREW_MEMORY_TABLE") != nullptr;
    for (auto _ : state) {
        bench::InProcessGame game(prefs, cache);
        pf::Renderer& renderer = *game.renderer;
        game.show(0);
        for (int round = 0; round < 10; ++round) {
            for (const auto& [index, def] : game.engine->sceneTable()) {
                if (index == 0) continue;
                game.show(index);
                if (table && (round == 0 || round == 9)) printPoint(def.name, measure(renderer));
                game.show(0);
            }
            const MemoryPoint m = measure(renderer);
            if (table) printPoint("menu after round " + std::to_string(round + 1), m);
            if (round == 0) putCounters(state, "first", m);
        }
        putCounters(state, "tenth", measure(renderer));
    }
    std::filesystem::remove_all(prefs);
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_SceneRoundsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A scene opened again from the menu in the same run (the player's second visit), to its
// first frame drawn, with the disk cache warm: the load after its pictures were let go.
void BM_SceneRevisitToFirstFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    std::string prefs = bench::tempDir("prefs"), cache = bench::tempDir("cache");
    pf::log::setPrintLevel(pf::LogLevel::Error);
    {
        bench::InProcessGame game(prefs, cache);
        game.show(0);
        game.show(scene);  // the first visit fills the cache
        game.show(0);
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            game.engine->loadSceneNow(scene);
            game.frame();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            game.frame();
            pf::disk_cache::flush();
            game.show(0);
        }
    }
    std::filesystem::remove_all(prefs);
    std::filesystem::remove_all(cache);
}

void revisitArgs(benchmark::internal::Benchmark* b) {
    pf::Engine engine;
    crew::registerScenes(engine);
    for (const auto& [index, def] : engine.sceneTable())
        if (index != 0) b->Arg(index);
    b->ArgName("scene");
}
BENCHMARK(BM_SceneRevisitToFirstFrame)
    ->Apply(revisitArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
