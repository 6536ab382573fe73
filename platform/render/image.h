#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pf {

// An RGBA8 picture in memory (straight alpha, row-major, top row first). Procedural art is
// painted into these at start-up; textures keep theirs so they can be re-created after a
// device reset.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR in memory order R, G, B, A (SDL_PIXELFORMAT_RGBA32)

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

// Packs a colour as an Image pixel.
inline uint32_t packRGBA(Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}
inline Color unpackRGBA(uint32_t p) {
    return {(p & 0xff) / 255.f, ((p >> 8) & 0xff) / 255.f, ((p >> 16) & 0xff) / 255.f, ((p >> 24) & 0xff) / 255.f};
}

}  // namespace pf
