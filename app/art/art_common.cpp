#include "app/art/art_common.h"

#include <cstring>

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
    TTF_Font* font = TTF_OpenFont(CREW_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf", pixelSize);
    if (!font) {
        pf::log::error(std::string("art: cannot open the bold font: ") + TTF_GetError());
        return {};
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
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
