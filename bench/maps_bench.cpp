// The map modes: a frame of the hunt (logic and physics), painting a ship, and a drawn map
// frame, and the ship's pictures the renderer holds while a map is played (a map scene's load
// to its first frame is in the scenes' benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/localization.h"
#include "bench/bench_support.h"
#include "main/game.h"
#include "maps/map_art.h"
#include "maps/map_data.h"
#include "maps/map_scene.h"
#include "maps/ship_view.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/system/system.h"
#include "platform/ui/ui_system.h"

#include <SDL.h>

namespace {

// A preference folder holding English and the map variant.
std::string benchDir(int variant) {
    std::string tmpl = bench::tempDir("maps");
    std::ofstream(tmpl + "/prefs.json")
        << R"({"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":"ENGLISH"},"FreeRun":{"int":)"
        << variant << "}}}";
    return tmpl;
}

const char* kScenes[] = {"", "", "", "", "", "Halvane", "Ostrel", "Quarn", "", "", "", "TheAirship"};

// One frame of the imposter hunt on a map: the character walking, eight or more bots
// wandering, every wall and piece of furniture in the physics world. No drawing.
void BM_MapHuntFrame(benchmark::State& state) {
    int scene = static_cast<int>(state.range(0));
    std::string dir = benchDir(2);
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Prefs::open(dir);
    {
        pf::Engine engine;
        engine.addSystem(std::make_unique<pf::PhysicsSystem>());
        engine.addSystem(std::make_unique<pf::ads::AdsService>())->setFillMode(pf::ads::FillMode::Never);
        engine.registerScene(scene, kScenes[scene],
                             [](pf::Scene& s) { maps::buildMapSceneFrom(s, maps::mapFileFor(s.name()), false); });
        engine.loadSceneNow(scene);
        long n = 0;
        for (auto _ : state) {
            // Round and round, so the character meets walls and bots.
            float a = static_cast<float>(n++) * 0.01f;
            pf::Input::setVirtualJoystick(pf::Vec2{std::cos(a), std::sin(a)});
            engine.frame(1 / 60.f);
        }
        pf::Input::setVirtualJoystick(std::nullopt);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MapHuntFrame)->Arg(5)->Arg(6)->Arg(7)->Arg(11)->ArgName("scene")->Unit(benchmark::kMicrosecond);

// Painting a whole ship at once, cut into its pieces (what walking round the whole ship
// makes, piece by piece).
void BM_MapPaint(benchmark::State& state) {
    std::string error;
    auto map = maps::loadMap(maps::mapFileFor(kScenes[state.range(0)]), error);
    if (!map) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(maps::paintMapChunks(*map));
}
BENCHMARK(BM_MapPaint)->Arg(5)->Arg(6)->Arg(7)->Arg(11)->ArgName("scene")->Unit(benchmark::kMillisecond)->Iterations(3);

// A drawn map frame of the hunt (720x1280, software renderer): the difference between a
// long and a one-frame run, per frame.
void BM_MapFrameDrawn(benchmark::State& state) {
    std::string dir = benchDir(2);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto runFrames = [&](long frames) {
        pf::Options opt;
        opt.headless = true;
        opt.frames = frames;
        opt.drawEveryFrame = true;
        opt.startScene = static_cast<int>(state.range(0));
        opt.prefsDir = dir;
        opt.ads = "never";
        auto t0 = std::chrono::steady_clock::now();
        pf::App app(opt, crew::registerScenes);
        app.run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const long frames = 121;
    for (auto _ : state) {
        double one = runFrames(1);
        double many = runFrames(frames);
        state.SetIterationTime((many - one) / (frames - 1));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MapFrameDrawn)
    ->Arg(5)
    ->Arg(11)
    ->ArgName("scene")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The ship's pictures in the renderer while a map is played (720x1280, software renderer, a
// warm disk cache): at the first frame, and at the most over a walk round the ship (the
// character steered right, up, left and down for four seconds each). "whole_ship_MiB" is
// every piece at once, what the renderer held when the whole ship was made with the scene.
// Memory, not time.
void BM_MapTextureMemory(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    std::string prefs = benchDir(1), cache = bench::tempDir("cache");
    pf::log::setPrintLevel(pf::LogLevel::Error);
    for (auto _ : state) {
        bench::InProcessGame game(prefs, cache);
        game.ads->setFillMode(pf::ads::FillMode::Never);
        pf::Engine& engine = *game.engine;
        auto shipBytes = [&](bool all) {
            size_t bytes = 0;
            auto* view = engine.findObjectOfType<maps::ShipView>();
            for (auto& p : view ? view->pieces : std::vector<maps::ShipView::Piece>{}) {
                const pf::Texture& t = *p.renderer->sprite->texture;
                size_t one = static_cast<size_t>(t.width()) * t.height() * 4;
                if (all || t.native) bytes += one;
                if (!all && t.hasPixels()) bytes += one;
            }
            return bytes / (1024.0 * 1024.0);
        };
        // Once to fill the disk cache, then the measured visit.
        for (int visit = 0; visit < 2; ++visit) {
            game.show(scene, 1);
            if (visit == 0) continue;
            state.counters["first_frame_MiB"] = shipBytes(false);
            state.counters["whole_ship_MiB"] = shipBytes(true);
            double peak = 0;
            const pf::Vec2 legs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            for (pf::Vec2 leg : legs) {
                pf::Input::setVirtualJoystick(leg);
                for (int i = 0; i < 240; ++i) {
                    game.frame();
                    peak = std::max(peak, shipBytes(false));
                }
            }
            pf::Input::setVirtualJoystick(std::nullopt);
            state.counters["walk_peak_MiB"] = peak;
            engine.loadSceneNow(0);
        }
    }
    std::filesystem::remove_all(prefs);
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_MapTextureMemory)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(11)
    ->ArgName("scene")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
