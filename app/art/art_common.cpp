#include "app/art/art_common.h"

#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/log.h"

namespace art::detail {

void over(pf::Image& dst, const pf::Image& src, float alpha) {
    if (dst.width != src.width || dst.height != src.height) {
        pf::log::warning("art: layer size mismatch, layer skipped");
        return;
    }
    pf::Painter p(dst);
    p.drawImage(src, {0, 0, float(src.width), float(src.height)}, alpha);
}

void tint(pf::Image& img, pf::Color c) {
    for (uint32_t& px : img.pixels) {
        pf::Color v = pf::unpackRGBA(px);
        px = pf::packRGBA({v.r * c.r, v.g * c.g, v.b * c.b, v.a * c.a});
    }
}

SpriteRef makeSprite(const std::string& name, pf::Image img, pf::Vec2 pivot, float ppu) {
    auto s = pf::Sprite::fromImage(name, std::move(img), ppu);
    s->pivot = pivot;
    return s;
}

SpriteRef crewSprite(const std::string& name, pf::Image img) {
    return makeSprite(name, std::move(img), {0.5f, 1.f - kCrewFeetY / kCrewH});
}

pf::Image textMask(const std::string& utf8, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        pf::log::error(std::string("art: font engine failed: ") + TTF_GetError());
        return {};
    }
    // Opening the font file costs more than rendering a word: keep one open per size. Closing
    // at exit is skipped once the font engine has been shut down (its fonts are gone then).
    struct CloseFont {
        void operator()(TTF_Font* f) const {
            if (TTF_WasInit()) TTF_CloseFont(f);
        }
    };
    static std::map<int, std::unique_ptr<TTF_Font, CloseFont>> fonts;
    auto& font = fonts[pixelSize];
    if (!font) font.reset(TTF_OpenFont(CREW_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf", pixelSize));
    if (!font) {
        pf::log::error(std::string("art: cannot open the bold font: ") + TTF_GetError());
        fonts.erase(pixelSize);
        return {};
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        pf::log::error(std::string("art: text rendering failed: ") + TTF_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    pf::Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(y) * rgba->w], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace art::detail

namespace art::detail {

std::vector<pf::Vec2> ellipseArc(pf::Vec2 c, pf::Vec2 r, float fromDeg, float toDeg, int steps) {
    std::vector<pf::Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * pf::kDeg2Rad;
        pts.push_back({c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y});
    }
    return pts;
}

void inkedPolygon(pf::Painter& p, const std::vector<pf::Vec2>& pts, const pf::Fill& f, float w) {
    p.fillPolygon(pts, f);
    p.strokePolygon(pts, w, kInk);
}
void inkedCircle(pf::Painter& p, pf::Vec2 c, float r, const pf::Fill& f, float w) {
    p.fillCircle(c, r, f);
    p.strokeCircle(c, r, w, kInk);
}
void inkedEllipse(pf::Painter& p, pf::Vec2 c, pf::Vec2 r, const pf::Fill& f, float w, float angle) {
    p.fillEllipse(c, r, f, angle);
    p.strokeEllipse(c, r, w, kInk, angle);
}
void inkedRect(pf::Painter& p, pf::Rect r, float corner, const pf::Fill& f, float w) {
    p.fillRoundedRect(r, corner, f);
    p.strokeRoundedRect(r, corner, w, kInk);
}

void clipTo(pf::Image& img, const pf::Image& mask) {
    if (img.width != mask.width || img.height != mask.height) return;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        uint32_t a = (img.pixels[i] >> 24) * (mask.pixels[i] >> 24) / 255;
        img.pixels[i] = (img.pixels[i] & 0x00ffffffu) | (a << 24);
    }
}

}  // namespace art::detail

namespace art::detail {

void stampAround(pf::Painter& p, const pf::Image& mask, pf::Vec2 at, float radius, int count, const pf::Fill& f,
                 float alpha) {
    if (mask.empty() || count <= 0) return;
    // Where fillMask would put each stamp (it rounds the corner to whole pixels).
    std::vector<std::pair<int, int>> spots;
    int bx0 = 1 << 30, by0 = 1 << 30, bx1 = -(1 << 30), by1 = -(1 << 30);
    for (int i = 0; i < count; ++i) {
        float a = i * (360.f / count) * pf::kDeg2Rad;
        int x = static_cast<int>(std::lround(at.x + std::cos(a) * radius));
        int y = static_cast<int>(std::lround(at.y + std::sin(a) * radius));
        spots.push_back({x, y});
        bx0 = std::min(bx0, x), by0 = std::min(by0, y);
        bx1 = std::max(bx1, x + mask.width), by1 = std::max(by1, y + mask.height);
    }
    // Stamping one colour n times over itself leaves 1 - prod(1 - alpha * a_i) of it: work
    // that out once and blend the union a single time.
    int w = bx1 - bx0, h = by1 - by0;
    std::vector<float> keep(static_cast<size_t>(w) * h, 1.f);
    for (auto [sx, sy] : spots)
        for (int y = 0; y < mask.height; ++y) {
            const uint32_t* src = &mask.pixels[static_cast<size_t>(y) * mask.width];
            float* dst = &keep[static_cast<size_t>(sy - by0 + y) * w + (sx - bx0)];
            for (int x = 0; x < mask.width; ++x) {
                uint32_t a8 = src[x] >> 24;
                if (a8) dst[x] *= 1.f - alpha * (a8 / 255.f);
            }
        }
    pf::Image cover(w, h);
    for (size_t i = 0; i < keep.size(); ++i)
        cover.pixels[i] = static_cast<uint32_t>(std::clamp(1.f - keep[i], 0.f, 1.f) * 255.f + 0.5f) << 24 | 0xffffffu;
    p.fillMask(cover, {float(bx0), float(by0)}, f);
}

}  // namespace art::detail
