/*
 * Times drawing on the CPU with no window, through two benchmarks that each build their own
 * offscreen target. One renders a scene of sprites through the engine's camera and render system,
 * the other calls the renderer's text drawing directly. Both draw the same content once before the
 * timed loop, so that first-use work stays out of the measurement, then clear and redraw it in
 * each iteration. The renderer's statistics are read after the loop as counters.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

using namespace pf;

namespace {

// The headless backend's output: a 720 x 1280 picture and SDL's software renderer.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<Renderer> renderer;
    Offscreen() {
        log::setPrintLevel(LogLevel::Error);
        SDL_Init(0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        native = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(native);
    }
    ~Offscreen() {
        // The order matters: the wrapper goes while the SDL renderer it was given still exists,
        // and that renderer goes before the surface it draws into.
        renderer.reset();
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
};

}  // namespace

// One frame of 1,000 small rotated sprites of a few textures (a busy mode screen).
static void BM_Frame1000Sprites(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the engine, the sprites and the render
    // system.
    Offscreen out;
    Engine e;
    e.registerScene(0, "bench", [](Scene&) {});
    e.loadSceneNow(0);
    auto* camObj = e.createObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->localPosition = {0, 0, -10};
    camObj->addComponent<Camera>()->orthographicSize = 6.4f;
    SpriteRef sprites[4];
    for (int k = 0; k < 4; ++k)
        sprites[k] = Sprite::fromImage("s" + std::to_string(k), Image(64, 64, packRGBA(Color(k / 3.f, 0.5f, 1, 1))));
    for (int i = 0; i < 1000; ++i) {
        auto* o = e.createObject("S" + std::to_string(i));
        // A grid of 25 columns and 40 rows: x runs from -3.4 to 3.32, y from -6 to 5.7.
        o->localPosition = {-3.4f + (i % 25) * 0.28f, -6 + (i / 25) * 0.3f, float(i % 7)};
        o->localRotation = i % 2 ? float(i * 13 % 360) : 0.f;  // half of them turned
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->sprite = sprites[i % 4];
        sr->sortingOrder = i % 3;
    }
    RenderSystem rs;
    rs.render(*out.renderer);  // textures uploaded
    for (auto _ : state) {
        out.renderer->clear(Color::black());
        rs.render(*out.renderer);
    }
    // The extra one is the untimed render above: 10 iterations mean 11 renders to divide by.
    state.counters["drawCallsPerFrame"] =
        benchmark::Counter(double(out.renderer->stats().drawCalls) / double(state.iterations() + 1));
}
BENCHMARK(BM_Frame1000Sprites)->Unit(benchmark::kMillisecond);

// A screen of 30 text lines in three languages, their line textures already cached.
static void BM_Screen30TextLinesWarm(benchmark::State& state) {
    Offscreen out;
    const char* words[] = {"ЗАДАНИЯ ЭКИПАЖА", "¡LA PRUEBA TERMINÓ!", "Crew tasks done",
                           "Настройки звука", "¿Jugar otra vez?",    "Best score: 1234"};
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) {
        std::string line = words[i % 6];
        line.append(" ").append(std::to_string(i));
        lines.push_back(std::move(line));
    }
    TextStyle style;
    style.size = 30;
    style.hAlign = HAlign::Left;
    auto drawScreen = [&] {
        for (int i = 0; i < 30; ++i) {
            style.color = Color(1, 1 - i / 30.f, 0.5f);
            // The last row starts at 20 + 29 * 41 = 1209 and ends at 1249, inside the 1280 pixel
            // height.
            out.renderer->drawText(lines[i], style, {20, 20 + i * 41.f, 680, 40});
        }
    };
    drawScreen();
    for (auto _ : state) {
        out.renderer->clear(Color::black());
        drawScreen();
    }
    state.counters["misses"] = double(out.renderer->stats().textCacheMisses);
}
BENCHMARK(BM_Screen30TextLinesWarm)->Unit(benchmark::kMillisecond);
