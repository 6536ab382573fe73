// The tunnel: the cost of a playing frame as the run gets long, and drawing the channel (its
// load to the first frame is in the scenes' benchmark).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ads_controller.h"
#include "bench/bench_support.h"
#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "tunnel/game_manager.h"
#include "tunnel/tunnel_scene.h"

namespace {

using Corvane::GameManager;
using Corvane::GameState;

// The real tunnel scene in an engine of its own, with an autopilot that keeps the ball on
// the channel's middle line, so runs of any length stay alive.
class TunnelRig {
public:
    TunnelRig() : m_dir(bench::tempDir("tunnel")) {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::Prefs::open(m_dir);
        app::AdsController::resetProcessState();
        pf::Random::seed(7);
        m_engine = std::make_unique<pf::Engine>();
        m_engine->registerScene(0, "MainMenu", [](pf::Scene&) {});
        m_engine->registerScene(12, "Tunnel", Corvane::buildTunnelScene);
        m_engine->loadSceneNow(12);
        m_engine->frame(1 / 60.f);
        gm = GameManager::Instance();
        gm->Play();
    }
    ~TunnelRig() {
        m_engine.reset();
        std::filesystem::remove_all(m_dir);
    }

    // The middle line passes through the middles of consecutive turns.
    void steer() {
        const auto& v = gm->tunnelVertices;
        const float y = -gm->tunnelObject->position().y;
        for (size_t r = 2; 4 * r + 3 < v.size(); ++r) {
            pf::Vec2 a = (v[4 * (r - 1) + 1].xy() + v[4 * (r - 1) + 2].xy()) * 0.5f;
            pf::Vec2 b = (v[4 * r + 1].xy() + v[4 * r + 2].xy()) * 0.5f;
            if (y >= a.y && y <= b.y) {
                float t = (b.y > a.y) ? (y - a.y) / (b.y - a.y) : 0;
                gm->player->gameObject().setPosition({a.x + (b.x - a.x) * t, 0, 0});
                gm->playerDirection = b.x > a.x ? Corvane::Direction::Right : Corvane::Direction::Left;
                return;
            }
        }
    }
    void frame(float dt) {
        steer();
        m_engine->frame(dt);
        pf::Input::beginFrame();
        if (gm->gameState != GameState::Playing) gm->ChangeGameState(GameState::Playing);
    }
    void runUntilSegments(size_t n) {
        while (gm->tunnelSizes.size() < n + 2) frame(0.1f);
    }

    GameManager* gm = nullptr;

private:
    std::string m_dir;
    std::unique_ptr<pf::Engine> m_engine;
};

// One playing frame (logic only) once the run has generated N segments: the rows, the drops
// and the wall tests stay as few as the view holds; only the list of widths grows.
void BM_TunnelPlayingFrame(benchmark::State& state) {
    TunnelRig rig;
    rig.runUntilSegments(static_cast<size_t>(state.range(0)));
    for (auto _ : state) rig.frame(1 / 60.f);
    state.counters["rows"] = static_cast<double>(rig.gm->tunnelVertices.size() / 4);
    state.counters["drops"] = static_cast<double>(rig.gm->drops.size());
    state.counters["widths"] = static_cast<double>(rig.gm->tunnelSizes.size());
}
// Ten seconds of play each: long enough to time, short enough to stay near N segments.
BENCHMARK(BM_TunnelPlayingFrame)
    ->Arg(10)
    ->Arg(10000)
    ->ArgName("segments")
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The world of a playing frame drawn by the software renderer at 720x1280: the space
// behind, the hull cut into texture repeats, rim, lights, drops and the ball.
void BM_TunnelDrawWorld(benchmark::State& state) {
    SDL_Init(0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    {
        pf::Renderer renderer(native);
        TunnelRig rig;
        rig.runUntilSegments(static_cast<size_t>(state.range(0)));
        pf::RenderSystem world;
        for (auto _ : state) {
            rig.frame(1 / 60.f);
            renderer.clear(pf::Color::black());
            world.render(renderer);
        }
    }
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
    SDL_Quit();
}
BENCHMARK(BM_TunnelDrawWorld)->Arg(10)->Arg(10000)->ArgName("segments")->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
