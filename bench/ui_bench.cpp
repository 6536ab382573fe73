// UI costs per frame: hit tests and pointer dispatch on a menu-sized tree, and drawing it
// into an offscreen picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace pf;

// A canvas with `rows` panels, each holding a button with a label (about 4 objects a row).
struct Menu {
    // The addresses handed out by this engine, ui among them, are usable while the struct lives,
    // so it stays the first member.
    Engine engine;
    UISystem* ui = nullptr;
    explicit Menu(int rows) {
        log::setPrintLevel(LogLevel::Error);
        ui::setScreenSize({1080, 1920});
        ui = engine.addSystem(std::make_unique<UISystem>());
        engine.registerScene(0, "bench", [rows](Scene& s) {
            GameObject* c = ui::makeCanvas(s, "Canvas");
            ui::makePanel(c, "Background", ui::Place::fill(), Color::rgb(0x20305a));
            for (int i = 0; i < rows; ++i) {
                // Rows start 1200 / rows apart and are 1100 / rows high, so they don't overlap: 10
                // rows give a step of 120 and a height of 110, 50 rows a step of 24 and a height
                // of 22.
                GameObject* row = ui::makePanel(c, "Row" + std::to_string(i),
                                                ui::Place::top({0, 20.f + i * 1200.f / rows}, {680, 1100.f / rows}),
                                                Color::rgb(0x304070));
                ui::makeButton(row, "Button" + std::to_string(i), "Кнопка", nullptr, ui::Place::fill(10, 4, 300, 4));
            }
        });
        engine.loadSceneNow(0);
        // Runs a frame before any timing, so first-frame work stays out of the results.
        engine.frame(1.f / 60);
    }
    // Shuts the engine down while the screen size is still set, then clears that size, which is
    // kept outside the engine and would carry over to the next benchmark.
    ~Menu() {
        engine.shutdown();
        ui::clearScreenSize();
    }
};

void BM_UiRaycast(benchmark::State& state) {
    Menu m(static_cast<int>(state.range(0)));
    // DoNotOptimize keeps the compiler from dropping a call whose result nobody uses.
    for (auto _ : state) benchmark::DoNotOptimize(m.ui->raycast({300, 900}));
}
BENCHMARK(BM_UiRaycast)->Arg(10)->Arg(50);

void BM_UiTapFrame(benchmark::State& state) {
    Menu m(static_cast<int>(state.range(0)));
    // An iteration is a whole tap, one frame with the pointer down and one with it up, so the
    // reported time covers two frames.
    for (auto _ : state) {
        Input::beginFrame();
        Input::pointerDown(0, {300, 900});
        m.engine.frame(1.f / 60);
        Input::beginFrame();
        Input::pointerUp(0, {300, 900});
        m.engine.frame(1.f / 60);
    }
    Input::reset();
}
BENCHMARK(BM_UiTapFrame)->Arg(10)->Arg(50);

void BM_UiRender(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    {
        // This scope destroys the menu, then the wrapper, before the SDL renderer and its surface
        // are freed below.
        auto r = std::make_unique<Renderer>(native);
        Menu m(static_cast<int>(state.range(0)));
        for (auto _ : state) m.ui->render(*r);
    }
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiRender)->Arg(10)->Arg(50);

}  // namespace
