/*
 * Scales a rectangle of 32-bit pixels to a new size, one target pixel at a time. The rectangle is
 * first clamped into the source, then each target pixel gathers weighted source pixels in an Acc,
 * which packs them into one value. Area averaging runs only when neither axis grows; otherwise
 * both axes are mixed bilinearly.
 */
#include "platform/render/resample.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

struct Acc {
    float r = 0, g = 0, b = 0, a = 0;
    void add(uint32_t p, float w) {
        float pa = static_cast<float>(p >> 24) * w;
        a += pa;
        r += static_cast<float>(p & 0xff) * pa;
        g += static_cast<float>((p >> 8) & 0xff) * pa;
        b += static_cast<float>((p >> 16) & 0xff) * pa;
    }
    // Dividing colour by a rather than weight undoes the alpha weighting: opaque red mixed equally
    // with a clear pixel keeps red 255 and gets alpha 127.5, stored as 128. A zero sum returns
    // before any division.
    uint32_t pack(float weight) const {
        if (a <= 0 || weight <= 0) return 0;
        auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 255.f) + 0.5f); };
        float alpha = a / weight;
        return ch(r / a) | (ch(g / a) << 8) | (ch(b / a) << 16) | (ch(alpha) << 24);
    }
};

}  // namespace

void resampleInto(const uint32_t* pixels, int width, int height, size_t pitch, int sx, int sy, int sw, int sh,
                  uint32_t* dst, size_t dstPitch, int w, int h) {
    if (!pixels || !dst || width <= 0 || height <= 0 || w <= 0 || h <= 0) return;
    struct View {
        const uint32_t* p;
        size_t pitch;
        uint32_t at(int x, int y) const { return p[static_cast<size_t>(y) * pitch + x]; }
    } src{pixels, pitch};
    struct Out {
        uint32_t* p;
        size_t pitch;
        uint32_t& at(int x, int y) { return p[static_cast<size_t>(y) * pitch + x]; }
    } out{dst, dstPitch};
    // The origin is clamped first so at least one pixel is left for the size: width 10, sx 12, sw
    // 5 becomes sx 9, sw 1.
    sx = std::clamp(sx, 0, width - 1);
    sy = std::clamp(sy, 0, height - 1);
    sw = std::clamp(sw, 1, width - sx);
    sh = std::clamp(sh, 1, height - sy);
    const float kx = static_cast<float>(sw) / w, ky = static_cast<float>(sh) / h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Acc acc;
            float weight = 0;
            if (kx >= 1 && ky >= 1) {
                // Box filter over the source pixels this one covers (partial edges weighted).
                float x0 = x * kx, x1 = x0 + kx, y0 = y * ky, y1 = y0 + ky;
                // For 3 source pixels onto 2, target 0 spans 0 to 1.5, so pixel 0 weighs 1 and
                // pixel 1 weighs 0.5. The sh test stops float rounding in y1 from reaching past
                // the rectangle.
                for (int j = static_cast<int>(y0); j < static_cast<int>(std::ceil(y1)) && j < sh; ++j) {
                    float wy = std::min<float>(j + 1, y1) - std::max<float>(j, y0);
                    for (int i = static_cast<int>(x0); i < static_cast<int>(std::ceil(x1)) && i < sw; ++i) {
                        float wx = std::min<float>(i + 1, x1) - std::max<float>(i, x0);
                        acc.add(src.at(sx + i, sy + j), wx * wy);
                        weight += wx * wy;
                    }
                }
            } else {
                // Bilinear between the four nearest source pixel centres.
                float fx = std::clamp((x + 0.5f) * kx - 0.5f, 0.f, sw - 1.f);
                // Enlarging 2 rows to 4 puts row 1 at 0.25, weighing source rows 0 and 1 by 0.75
                // and 0.25; row 0 falls at -0.25 and is clamped to 0.
                float fy = std::clamp((y + 0.5f) * ky - 0.5f, 0.f, sh - 1.f);
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                int ix1 = std::min(ix + 1, sw - 1), iy1 = std::min(iy + 1, sh - 1);
                float tx = fx - ix, ty = fy - iy;
                acc.add(src.at(sx + ix, sy + iy), (1 - tx) * (1 - ty));
                acc.add(src.at(sx + ix1, sy + iy), tx * (1 - ty));
                acc.add(src.at(sx + ix, sy + iy1), (1 - tx) * ty);
                acc.add(src.at(sx + ix1, sy + iy1), tx * ty);
                // The four weights above sum to 1.
                weight = 1;
            }
            out.at(x, y) = acc.pack(weight);
        }
    }
}

Image resample(const Image& src, int sx, int sy, int sw, int sh, int w, int h) {
    Image out(std::max(0, w), std::max(0, h));
    if (src.empty() || w <= 0 || h <= 0) return out;
    resampleInto(src.pixels.data(), src.width, src.height, static_cast<size_t>(src.width), sx, sy, sw, sh,
                 out.pixels.data(), static_cast<size_t>(w), w, h);
    return out;
}

}  // namespace pf
