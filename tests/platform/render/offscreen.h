#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace rendertest {

// A 720 x 1280 picture drawn by SDL's software renderer, as the headless backend does.
class Offscreen : public ::testing::Test {
protected:
    static constexpr int kW = 720, kH = 1280;

    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::log::clear();
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        native = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(native, nullptr) << SDL_GetError();
        renderer = std::make_unique<pf::Renderer>(native);
        renderer->clear(pf::Color::black());
    }
    void TearDown() override {
        renderer.reset();  // frees its texture copies before SDL frees the renderer
        if (native) SDL_DestroyRenderer(native);
        if (surface) SDL_FreeSurface(surface);
        SDL_Quit();
    }

    // Pixel colour read back through the renderer, channels 0..255.
    struct Px {
        int r, g, b, a;
    };
    Px pixel(int x, int y) {
        pf::Image img = renderer->readPixels();
        return at(img, x, y);
    }
    static Px at(const pf::Image& img, int x, int y) {
        uint32_t p = img.at(x, y);
        return {int(p & 0xff), int((p >> 8) & 0xff), int((p >> 16) & 0xff), int(p >> 24)};
    }
    static bool near(Px p, int r, int g, int b, int tol = 8) {
        return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
    }
    // Number of pixels in a rectangle whose colour is close to (r, g, b).
    static int count(const pf::Image& img, int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 8) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (near(at(img, x, y), r, g, b, tol)) ++n;
        return n;
    }
    static pf::Image solid(int w, int h, pf::Color c) { return pf::Image(w, h, pf::packRGBA(c)); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<pf::Renderer> renderer;
};

}  // namespace rendertest
