#include "platform/render/text_mask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>

#include "platform/core/log.h"
#include "platform/render/font_files.h"

namespace pf {

Image textMask(const std::string& utf8, int pixelSize) {
    // Opening the font file costs more than rendering a word: keep one open per size. The
    // cache holds its own reference on the font engine, so it can close its fonts at exit
    // whenever the rest of the game shut the engine down.
    struct FontCache {
        std::map<int, TTF_Font*> fonts;
        bool initialised = TTF_Init() == 0;
        ~FontCache() {
            for (auto& [size, f] : fonts)
                if (f) TTF_CloseFont(f);
            if (initialised) TTF_Quit();
        }
    };
    static FontCache cache;
    if (!cache.initialised) {
        log::error(std::string("text mask: font engine failed: ") + TTF_GetError());
        return {};
    }
    TTF_Font*& font = cache.fonts[pixelSize];
    if (!font) font = font_files::open(pixelSize, true);
    if (!font) {
        log::error(std::string("text mask: cannot open the bold font: ") + TTF_GetError());
        cache.fonts.erase(pixelSize);
        return {};
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        log::error(std::string("text mask: text rendering failed: ") + TTF_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(y) * rgba->w],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace pf
