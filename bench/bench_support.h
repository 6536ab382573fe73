#pragma once
// What the benchmarks share: a private temporary folder, a whole in-process run to the first
// frame, the game in-process frame by frame, and a whole game process to its first frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "main/game.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/system/system.h"
#include "platform/ui/ui_system.h"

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

// The game in-process, drawn by SDL's software renderer as a headless run draws, with a
// disk cache in `cache` (as a player's game has).
struct InProcessGame {
    pf::ads::AdsService* ads = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<pf::Renderer> renderer;
    std::unique_ptr<pf::Engine> engine;
    pf::UISystem* ui = nullptr;
    pf::RenderSystem* world = nullptr;

    InProcessGame(const std::string& prefs, const std::string& cache) {
        SDL_Init(0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        native = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<pf::Renderer>(native);
        pf::Prefs::open(prefs);
        pf::sys::setDeviceLanguageOverride("en");
        pf::disk_cache::open(cache);
        engine = std::make_unique<pf::Engine>();
        engine->addSystem(std::make_unique<pf::PrefsSystem>());
        engine->addSystem(std::make_unique<pf::AudioSystem>(true));
        engine->addSystem(std::make_unique<pf::PhysicsSystem>());
        ui = engine->addSystem(std::make_unique<pf::UISystem>());
        ads = engine->addSystem(std::make_unique<pf::ads::AdsService>());
        world = engine->addSystem(std::make_unique<pf::RenderSystem>());
        crew::registerScenes(*engine);
    }
    ~InProcessGame() {
        engine.reset();
        renderer.reset();
        pf::disk_cache::open("");
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    void frame() {
        engine->frame(1 / 60.f);
        renderer->clear(pf::Color::black());
        world->render(*renderer);
        ui->render(*renderer);
    }
    // The scene loaded and `frames` frames drawn; what was made is written to the cache.
    void show(int scene, int frames = 2) {
        engine->loadSceneNow(scene);
        for (int i = 0; i < frames; ++i) frame();
        pf::disk_cache::flush();
    }
};

}  // namespace bench
