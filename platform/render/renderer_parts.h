#pragma once
// What the renderer's source files share: its caches and small colour helpers. Private to
// platform/render.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/renderer.h"

namespace pf {

namespace renderer_parts {
inline Uint8 u8(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
inline SDL_Color sdlColor(Color c) { return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)}; }
}  // namespace renderer_parts

struct Renderer::Font {
    TTF_Font* ttf = nullptr;
    unsigned long lastUse = 0;
};

struct Renderer::TextCache {
    struct Line {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
        unsigned long lastUse = 0;
    };
    std::unordered_map<int, Font> fonts;  // key: size * 2 + bold
    std::unordered_map<std::string, Line> lines;
    std::list<std::string> lru;  // most recent first
    std::unordered_map<std::string, TextLayout> layouts;
    std::unordered_map<std::string, Vec2> measures;  // text + size and weight: its extent
    std::unordered_set<Texture*> textures;  // textures holding a copy made here
    std::unordered_set<std::string> warned;
    std::unordered_map<std::string, unsigned long> colourSeen;  // line + colour: last picture drawn in

    size_t lineBytes = 0;  // of the textures in `lines`

    void dropLines() {
        for (auto& [key, line] : lines) SDL_DestroyTexture(line.tex);
        lines.clear();
        lru.clear();
        lineBytes = 0;
    }
    void eraseLine(std::unordered_map<std::string, Line>::iterator it) {
        SDL_DestroyTexture(it->second.tex);
        lineBytes -= static_cast<size_t>(it->second.w) * it->second.h * 4;
        lru.erase(it->second.lru);
        lines.erase(it);
    }
};

// Pre-scaled copies of textures drawn at another size than their own. SDL's software
// renderer scales with a slow per-pixel path (and without filtering) on every draw; a copy
// made once with a proper filter draws as a plain copy.
struct Renderer::ScaledCache {
    struct Key {
        const Texture* tex;
        int sx, sy, sw, sh, w, h;
        bool operator==(const Key&) const = default;
    };
    // One drawing of a texture, told apart from others of the same texture by where it is.
    struct Spot {
        const Texture* tex;
        int sx, sy, sw, sh, cx, cy;
        bool operator==(const Spot&) const = default;
    };
    struct Hash {
        template <class K>
        size_t operator()(const K& k) const {
            size_t h = std::hash<const void*>()(k.tex);
            const int* v = &k.sx;
            for (int i = 0; i < 6; ++i) h = h * 1000003u ^ static_cast<size_t>(v[i]);
            return h;
        }
    };
    struct Entry {
        SDL_Texture* tex = nullptr;
        unsigned long lastUse = 0;
    };
    struct Seen {
        int w, h;
        unsigned long changed;
    };
    std::unordered_map<Key, Entry, Hash> copies;
    std::unordered_map<Spot, Seen, Hash> spots;
    size_t bytes = 0;

    void drop(const Texture* owner) {
        for (auto it = copies.begin(); it != copies.end();) {
            if (!owner || it->first.tex == owner) {
                SDL_DestroyTexture(it->second.tex);
                bytes -= static_cast<size_t>(it->first.w) * it->first.h * 4;
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = spots.begin(); it != spots.end();)
            it = (!owner || it->first.tex == owner) ? spots.erase(it) : std::next(it);
    }
    // A copy of the same part of a texture a pixel or less off w x h (null when none).
    SDL_Texture* nearest(const Texture* tex, int sx, int sy, int sw, int sh, int w, int h, unsigned long picture) {
        Entry* best = nullptr;
        int bestOff = 0;
        for (auto& [k, e] : copies) {
            if (k.tex != tex || k.sx != sx || k.sy != sy || k.sw != sw || k.sh != sh) continue;
            if (std::abs(k.w - w) > 1 || std::abs(k.h - h) > 1) continue;
            const int off = std::abs(k.w - w) + std::abs(k.h - h);
            if (!best || off < bestOff) best = &e, bestOff = off;
        }
        if (!best) return nullptr;
        best->lastUse = picture;
        return best->tex;
    }
    void trim(unsigned long picture) {
        // Keep the cache to what recent pictures used, within a memory budget (a walked map
        // leaves copies of the pieces it passed; the ones on screen are always kept).
        constexpr size_t kBudget = 4u << 20;
        if (bytes <= kBudget && copies.size() <= 256) return;
        for (auto it = copies.begin(); it != copies.end();) {
            if (it->second.lastUse + 2 < picture) {
                SDL_DestroyTexture(it->second.tex);
                bytes -= static_cast<size_t>(it->first.w) * it->first.h * 4;
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
        if (spots.size() > 4096) spots.clear();
    }
};

// A repeating texture under one rotated mapping, painted once over the screen in screen axes.
struct Renderer::Pattern {
    SDL_Texture* source = nullptr;  // the texture it repeats
    float m[4] = {0, 0, 0, 0};      // texture coordinates per screen pixel: du/dx, du/dy, dv/dx, dv/dy
    int outW = 0, outH = 0;
    SDL_Texture* tex = nullptr;  // the painted pattern
    Vec2 pmin;                   // pattern pixel (0, 0) in the pattern's own space
    unsigned long lastUse = 0;
    ~Pattern() {
        if (tex) SDL_DestroyTexture(tex);
    }
};

}  // namespace pf
