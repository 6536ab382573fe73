#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "platform/render/font_files.h"
#include "platform/render/resample.h"

namespace pf {

namespace {

// Generations are unique across renderers, so a texture copy made by one renderer is never
// taken for another's.
unsigned g_nextGeneration = 1;
std::vector<Renderer*> g_live;  // construction order; the last one is current

Uint8 u8(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color sdlColor(Color c) { return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)}; }

// Byte length of the UTF-8 sequence starting at s[i]; malformed bytes count as one, so a
// broken string still splits somewhere instead of looping or cutting a valid character.
size_t utf8Length(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 1;
    return n;
}

size_t utf8Count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += utf8Length(s, i)) ++n;
    return n;
}

// One corner of a triangle being cut into texture tiles.
struct ClipVertex {
    Vec2 p;
    Color c;
    Vec2 uv;
};

ClipVertex mixVertex(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, lerp(a.c, b.c, t), a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of `poly` where sign * (uv[axis] - bound) >= 0 (one Sutherland-Hodgman pass).
void clipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, int axis, float bound, float sign) {
    scratch.clear();
    auto side = [&](const ClipVertex& v) { return sign * ((axis == 0 ? v.uv.x : v.uv.y) - bound); };
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % poly.size()];
        float da = side(a), db = side(b);
        if (da >= 0) scratch.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // Cut each edge from the same end whichever side asks, so the pieces meeting
            // there get bit-identical corners and the rasterizer leaves no seam.
            bool aFirst = a.p.x < b.p.x || (a.p.x == b.p.x && a.p.y < b.p.y);
            scratch.push_back(aFirst ? mixVertex(a, b, da / (da - db)) : mixVertex(b, a, db / (db - da)));
        }
    }
    poly.swap(scratch);
}

// More tiles than this under one triangle is broken data (or a texture scale gone wild):
// the triangle is drawn once with clamped UVs instead of flooding the frame.
constexpr long kMaxTilesPerTriangle = 4096;
constexpr size_t kTextCacheLines = 512;
constexpr size_t kLayoutCacheEntries = 2048;

}  // namespace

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
    std::unordered_set<Texture*> textures;  // textures holding a copy made here
    std::unordered_set<std::string> warned;
    std::unordered_map<std::string, unsigned long> colourSeen;  // line + colour: last picture drawn in

    void dropLines() {
        for (auto& [key, line] : lines) SDL_DestroyTexture(line.tex);
        lines.clear();
        lru.clear();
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
    void trim(unsigned long picture) {
        // Keep the cache to what recent pictures used, within a memory budget.
        constexpr size_t kBudget = 32u << 20;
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

namespace {
// Every alpha 255: one AND over each row (vectorises), checked row by row.
bool allOpaque(const void* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        uint32_t all = 0xffffffffu;
        for (int x = 0; x < w; ++x) all &= row[x];
        if ((all >> 24) != 0xff) return false;
    }
    return true;
}
}  // namespace

namespace {
// RGBA32 and ARGB8888 / XRGB8888 differ only in where red and blue are.
void swapRedBlue(const void* from, size_t fromPitch, void* to, size_t toPitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from) + y * fromPitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + y * toPitch);
        for (int x = 0; x < w; ++x) {
            uint32_t p = src[x];
            dst[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
}
}  // namespace

// A texture in the window's pixel order, filled from RGBA32 pixels (null when SDL refuses).
SDL_Texture* Renderer::windowOrderTexture(Texture& tex, const uint32_t* rgba, int pitch) {
    const bool opaque = allOpaque(rgba, pitch, tex.width(), tex.height());
    SDL_Texture* t = SDL_CreateTexture(m_native, opaque ? m_opaqueFormat : m_alphaFormat, SDL_TEXTUREACCESS_STREAMING,
                                       tex.width(), tex.height());
    if (!t) return nullptr;
    void* pixels = nullptr;
    int tp = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &tp) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    swapRedBlue(rgba, static_cast<size_t>(pitch), pixels, static_cast<size_t>(tp), tex.width(), tex.height());
    SDL_UnlockTexture(t);
    tex.m_opaque = opaque;
    return t;
}

SDL_Texture* Renderer::scaledCopy(Texture& tex, int sx, int sy, int sw, int sh, int w, int h, Vec2 centre) {
    auto& c = *m_scaled;
    ScaledCache::Spot spot{&tex, sx, sy, sw, sh, static_cast<int>(centre.x) / 64, static_cast<int>(centre.y) / 64};
    auto [seen, fresh] = c.spots.try_emplace(spot, ScaledCache::Seen{w, h, 0});
    if (!fresh && (seen->second.w != w || seen->second.h != h)) seen->second = {w, h, m_picture};
    // A sprite gets its copy from its second picture on: the first picture of a screen
    // (start-up, a new scene) is not held up by filtering work, and a size that keeps
    // changing (an animation) keeps the slow path until it settles.
    bool settling = fresh || (seen->second.changed != 0 && seen->second.changed + 2 >= m_picture);
    ScaledCache::Key key{&tex, sx, sy, sw, sh, w, h};
    if (auto it = c.copies.find(key); it != c.copies.end()) {
        it->second.lastUse = m_picture;
        return it->second.tex;
    }
    // A copy kept from an earlier run costs a file read, not filtering work: it may stand in
    // from a spot's first picture on (then the full-size picture is never made).
    const bool kept = tex.hasScaledKeeper();
    const Texture::ScaledCopy wanted{sx, sy, sw, sh, w, h};
    if (settling && !(fresh && kept && tex.scaledKeeper().has(wanted))) return nullptr;
    // Filtered straight into the copy's memory (a streaming texture on this renderer), from
    // the pixels here or, once they were let go, from the renderer's own copy of the picture.
    // In the window's pixel order where it has one (filled in RGBA32 order, turned at the end).
    const Uint32 copyFormat = !m_alphaFormat ? Uint32{SDL_PIXELFORMAT_RGBA32}
                              : tex.opaque() ? m_opaqueFormat
                                             : m_alphaFormat;
    SDL_Texture* t = SDL_CreateTexture(m_native, copyFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    void* dst = nullptr;
    int dstPitch = 0;
    if (SDL_LockTexture(t, nullptr, &dst, &dstPitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    auto* out = static_cast<uint32_t*>(dst);
    const size_t outPitch = static_cast<size_t>(dstPitch) / 4;
    bool made = false;
    if (kept && tex.scaledKeeper().read(wanted, dst, dstPitch)) {
        // The texture's opacity is known from a copy of all of it (its blending depends on it).
        if (sx == 0 && sy == 0 && sw == tex.width() && sh == tex.height() && !tex.hasPixels() && !tex.native)
            tex.m_opaque = allOpaque(dst, dstPitch, w, h);
        made = true;
    } else if (!settling) {
        auto* own = static_cast<SDL_Texture*>(tex.native);
        void* src = nullptr;
        int srcPitch = 0;
        Uint32 format = 0;
        int access = 0;
        if (!tex.hasPixels() && tex.hasSource() && own && tex.nativeOwner == this &&
            tex.nativeGeneration == m_generation && SDL_QueryTexture(own, &format, &access, nullptr, nullptr) == 0 &&
            access == SDL_TEXTUREACCESS_STREAMING &&
            (format == SDL_PIXELFORMAT_RGBA32 ||
             (m_alphaFormat && (format == m_alphaFormat || format == m_opaqueFormat))) &&
            SDL_LockTexture(own, nullptr, &src, &srcPitch) == 0) {
            // The filter treats red and blue alike: a copy from the window's order is put back.
            resampleInto(static_cast<const uint32_t*>(src), tex.width(), tex.height(),
                         static_cast<size_t>(srcPitch) / 4, sx, sy, sw, sh, out, outPitch, w, h);
            SDL_UnlockTexture(own);
            if (format != SDL_PIXELFORMAT_RGBA32) swapRedBlue(dst, dstPitch, dst, dstPitch, w, h);
            made = true;
        } else if (const Image& img = tex.image(); !img.empty()) {
            resampleInto(img.pixels.data(), img.width, img.height, static_cast<size_t>(img.width), sx, sy, sw, sh, out,
                         outPitch, w, h);
            // Made again only for this copy: the renderer's copies are enough from now on.
            if (tex.native) tex.dropPixels();
            made = true;
        }
        if (made && kept) tex.scaledKeeper().keep(wanted, dst, dstPitch);
    }
    if (made && copyFormat != SDL_PIXELFORMAT_RGBA32) swapRedBlue(dst, dstPitch, dst, dstPitch, w, h);
    SDL_UnlockTexture(t);
    if (!made) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    c.copies[key] = {t, m_picture};
    c.bytes += static_cast<size_t>(w) * h * 4;
    c.trim(m_picture);
    return t;
}

SDL_Texture* Renderer::filledTexture(Texture& tex) {
    // Straight into the renderer's picture: no copy here, no second copy alive at once.
    SDL_Texture* t =
        SDL_CreateTexture(m_native, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, tex.width(), tex.height());
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        ok = tex.fillDirect(pixels, pitch);
        if (ok) tex.m_opaque = allOpaque(pixels, pitch, tex.width(), tex.height());
        SDL_Texture* ordered =
            ok && m_alphaFormat ? windowOrderTexture(tex, static_cast<const uint32_t*>(pixels), pitch) : nullptr;
        SDL_UnlockTexture(t);
        if (ordered) {
            SDL_DestroyTexture(t);
            t = ordered;
        }
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, tex.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    tex.native = t;
    tex.nativeOwner = this;
    tex.nativeGeneration = m_generation;
    m_text->textures.insert(&tex);
    return t;
}

Renderer::Renderer(SDL_Renderer* native)
    : m_native(native), m_text(std::make_unique<TextCache>()), m_scaled(std::make_unique<ScaledCache>()) {
    SDL_RendererInfo info;
    if (m_native && SDL_GetRendererInfo(m_native, &info) == 0 && info.name && std::string(info.name) == "software")
        m_software = true;
    if (m_software)
        if (SDL_Window* win = SDL_RenderGetWindow(m_native)) {
            Uint32 f = SDL_GetWindowPixelFormat(win);
            if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) {
                m_opaqueFormat = f;
                m_alphaFormat = SDL_PIXELFORMAT_ARGB8888;
            }
        }
    m_generation = g_nextGeneration++;
    if (!m_native) log::error("Renderer: no SDL renderer given; nothing will be drawn");
    // TTF_Init counts its callers, so a renderer may start it whatever the backend did.
    if (TTF_Init() == 0) m_ttfStarted = true;
    else log::error(std::string("Renderer: TTF_Init failed: ") + TTF_GetError());
    g_live.push_back(this);
    // Every renderer hears of scene changes through the scene caches' hook (added once).
    [[maybe_unused]] static const bool hooked = [] {
        scene_caches::add([] {
            for (Renderer* r : g_live) r->sceneChanged();
        });
        return true;
    }();
}

Renderer::~Renderer() {
    dropPatterns();
    m_scaled->drop(nullptr);
    for (Texture* t : m_text->textures) {
        if (t->native) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->native));
        t->native = nullptr;
        t->nativeOwner = nullptr;
        t->nativeGeneration = 0;
    }
    m_text->textures.clear();
    m_text->dropLines();
    for (auto& [key, f] : m_text->fonts)
        if (f.ttf) TTF_CloseFont(f.ttf);
    m_text->fonts.clear();
    if (m_ttfStarted) TTF_Quit();
    std::erase(g_live, this);
}

Renderer* Renderer::current() { return g_live.empty() ? nullptr : g_live.back(); }

int Renderer::width() const {
    int w = 0, h = 0;
    if (m_native) SDL_GetRendererOutputSize(m_native, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    if (m_native) SDL_GetRendererOutputSize(m_native, &w, &h);
    return h;
}

void Renderer::clear(Color c) {
    ++m_picture;
    if (m_releasePending && m_picture >= m_sceneMark + 2) {
        m_releasePending = false;
        releaseUnusedSince(m_sceneMark);
    }
    if (!m_native) return;
    SDL_SetRenderDrawColor(m_native, u8(c.r), u8(c.g), u8(c.b), u8(c.a));
    SDL_RenderClear(m_native);
}

void Renderer::setClip(std::optional<Rect> clip) {
    if (!m_native) return;
    if (!clip) {
        SDL_RenderSetClipRect(m_native, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    int x1 = static_cast<int>(std::ceil(clip->x + clip->w)), y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(m_native, &r);
}

void Renderer::fillRect(Rect r, Color c) {
    if (!m_native || r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    // An opaque fill needs no blending, which the software renderer does per pixel.
    SDL_SetRenderDrawBlendMode(m_native, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_native, u8(c.r), u8(c.g), u8(c.b), u8(c.a));
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(m_native, &fr);
    ++m_stats.drawCalls;
}

SDL_Texture* Renderer::nativeTexture(Texture& tex) {
    tex.nativeLastUse = m_picture;
    if (tex.native && tex.nativeOwner == this && tex.nativeGeneration == m_generation)
        return static_cast<SDL_Texture*>(tex.native);
    // Let go for its scaled copies and wanted at its own size after all: made again (the
    // scaled copies stay) and kept from now on.
    if (!tex.native && tex.nativeOwner == this) tex.keepNative = true;
    else tex.releaseNative();
    if (!m_native) return nullptr;
    if (m_software && !tex.hasPixels() && tex.hasDirectFill() && tex.width() > 0 && tex.height() > 0)
        if (SDL_Texture* t = filledTexture(tex)) return t;
    const Image& img = tex.image();
    if (img.empty() || img.pixels.size() < static_cast<size_t>(img.width) * img.height) {
        if (m_text->warned.insert("empty:" + tex.name()).second)
            log::warning("Renderer: texture '" + tex.name() + "' has no pixels; not drawn");
        return nullptr;
    }
    // On the software renderer a streaming texture is the same picture in memory, and its
    // pixels can be read back for scaled copies once this side has let its own go.
    const bool readable = m_software && tex.hasSource();
    SDL_Texture* t = m_alphaFormat ? windowOrderTexture(tex, img.pixels.data(), img.width * 4) : nullptr;
    if (!t) {
        t = SDL_CreateTexture(m_native, SDL_PIXELFORMAT_RGBA32,
                              readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (t) SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
    }
    if (!t) {
        if (m_text->warned.insert("create:" + tex.name()).second)
            log::error("Renderer: cannot create texture '" + tex.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, tex.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    tex.native = t;
    tex.nativeOwner = this;
    tex.nativeGeneration = m_generation;
    m_text->textures.insert(&tex);
    // One copy of the picture is enough: the source makes it again if it is ever needed.
    tex.dropPixels();
    return t;
}

void Renderer::forgetTexture(Texture& tex) {
    m_text->textures.erase(&tex);
    m_scaled->drop(&tex);
}

void Renderer::drawTexture(Texture& tex, Rect src, Rect dst, Color tint, float degrees, bool flipX, bool flipY) {
    if (dst.w == 0 || dst.h == 0 || tint.a <= 0) return;
    SDL_Texture* t = nullptr;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(tex.width()), float(tex.height())};
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    // A negative size is a mirror, not an empty rectangle.
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flipX = !flipX;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flipY = !flipY;
    }
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (m_software && std::fmod(degrees, 360.f) == 0) {
        // Whole pixels from rounded edges, so pieces that meet (9-slices) leave no seam.
        int x0 = static_cast<int>(std::lround(d.x)), x1 = static_cast<int>(std::lround(d.x + d.w));
        int y0 = static_cast<int>(std::lround(d.y)), y1 = static_cast<int>(std::lround(d.y + d.h));
        int w = x1 - x0, h = y1 - y0;
        if ((w != s.w || h != s.h) && w > 0 && h > 0 && w <= 4096 && h <= 4096)
            if (SDL_Texture* copy = scaledCopy(tex, s.x, s.y, s.w, s.h, w, h, {d.x + d.w / 2, d.y + d.h / 2})) {
                // A picture that can be made again and is drawn only through scaled copies (a
                // full-screen background on a window of another size) does not need its
                // full-size copy as well: let go once a picture has used a scaled copy before
                // any drawing at its own size, unless it already had to be made again once.
                if (tex.native && tex.hasSource() && tex.nativeLastUse < m_picture && !tex.keepNative) {
                    SDL_DestroyTexture(static_cast<SDL_Texture*>(tex.native));
                    tex.native = nullptr;
                    tex.nativeGeneration = 0;  // still known here: its scaled copies stay until it goes
                }
                t = copy;
                s = {0, 0, w, h};
            }
        // The texture itself (no scaled copy yet, while a moving picture settles) goes to the
        // same whole pixels: SDL would cut its position and its size apart, and pieces that
        // overlap by a texel on a smaller screen could then leave a pixel's gap between them.
        if (w > 0 && h > 0)
            d = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h)};
    }
    // The texture's own copy only when no scaled copy stands in for it (it may be let go then).
    if (!t) t = nativeTexture(tex);
    if (!t) return;
    SDL_SetTextureColorMod(t, u8(tint.r), u8(tint.g), u8(tint.b));
    SDL_SetTextureAlphaMod(t, u8(tint.a));
    SDL_SetTextureBlendMode(t, tex.opaque() && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The plain copy is much cheaper on the software renderer than its rotating path.
    if (flip == 0 && std::fmod(degrees, 360.f) == 0) SDL_RenderCopyF(m_native, t, &s, &d);
    else SDL_RenderCopyExF(m_native, t, &s, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++m_stats.drawCalls;
}

void Renderer::drawSprite(const Sprite& s, Rect dst, Color tint, float degrees, bool flipX, bool flipY) {
    if (!s.texture) return;
    drawTexture(*s.texture, s.pixelRect(), dst, tint, degrees, flipX, flipY);
}

void Renderer::drawSliced(const Sprite& s, Rect dst, Color tint, float borderScale) {
    if (!s.texture || dst.w <= 0 || dst.h <= 0) return;
    Rect src = s.pixelRect();
    float l = std::clamp(s.border[0], 0.f, src.w), t = std::clamp(s.border[1], 0.f, src.h);
    float r = std::clamp(s.border[2], 0.f, src.w - l), b = std::clamp(s.border[3], 0.f, src.h - t);
    if (l + t + r + b <= 0) {
        drawSprite(s, dst, tint);
        return;
    }
    float dl = l * borderScale, dt = t * borderScale, dr = r * borderScale, db = b * borderScale;
    // A box smaller than its corners shrinks them evenly so they still meet.
    if (dl + dr > dst.w) {
        float k = dst.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > dst.h) {
        float k = dst.h / (dt + db);
        dt *= k;
        db *= k;
    }
    const float sx[4] = {src.x, src.x + l, src.x + src.w - r, src.x + src.w};
    const float sy[4] = {src.y, src.y + t, src.y + src.h - b, src.y + src.h};
    // Cuts on whole pixels: pieces that meet on a fraction of a pixel leave a seam.
    const float dx[4] = {std::round(dst.x), std::round(dst.x + dl), std::round(dst.x + dst.w - dr),
                         std::round(dst.x + dst.w)};
    const float dy[4] = {std::round(dst.y), std::round(dst.y + dt), std::round(dst.y + dst.h - db),
                         std::round(dst.y + dst.h)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect sr{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            Rect dr2{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (sr.w <= 0 || sr.h <= 0 || dr2.w <= 0 || dr2.h <= 0) continue;
            drawTexture(*s.texture, sr, dr2, tint);
        }
}

void Renderer::drawGeometry(Texture* tex, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (!m_native || vertices.empty()) return;
    SDL_Texture* t = tex ? nativeTexture(*tex) : nullptr;
    if (tex && !t) return;
    if (t) {
        // An opaque texture under opaque vertex colours looks the same unblended, and the
        // software renderer fills such triangles much faster.
        bool opaque = tex->opaque();
        for (size_t i = 0; opaque && i < vertices.size(); ++i) opaque = vertices[i].color.a >= 1;
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    drawTriangles(t, vertices, indices);
}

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

void Renderer::dropPatterns() { m_patterns.clear(); }

bool Renderer::drawPatternTriangle(SDL_Texture* tex, const Vertex* v[3]) {
    // Texture coordinates as an affine function of the screen position: uv = M p + d.
    const double x1 = v[1]->position.x - v[0]->position.x, y1 = v[1]->position.y - v[0]->position.y;
    const double x2 = v[2]->position.x - v[0]->position.x, y2 = v[2]->position.y - v[0]->position.y;
    const double det = x1 * y2 - x2 * y1;
    if (std::abs(det) < 1) return false;
    const double u1 = v[1]->uv.x - v[0]->uv.x, u2 = v[2]->uv.x - v[0]->uv.x;
    const double w1 = v[1]->uv.y - v[0]->uv.y, w2 = v[2]->uv.y - v[0]->uv.y;
    const double m0 = (u1 * y2 - u2 * y1) / det, m1 = (u2 * x1 - u1 * x2) / det;
    const double m2 = (w1 * y2 - w2 * y1) / det, m3 = (w2 * x1 - w1 * x2) / det;
    const double mdet = m0 * m3 - m1 * m2;
    if (std::abs(mdet) < 1e-12) return false;
    // One repeat of the texture in screen pixels: the lattice L1 (per unit of u), L2 (of v).
    const double l1x = m3 / mdet, l1y = -m2 / mdet, l2x = -m1 / mdet, l2y = m0 / mdet;
    const int W = width(), H = height();
    const double extX = std::abs(l1x) + std::abs(l2x), extY = std::abs(l1y) + std::abs(l2y);
    if (extX > 2048 || extY > 2048 || W <= 0 || H <= 0) return false;
    Pattern* pat = nullptr;
    for (auto& p : m_patterns) {
        bool same = p->source == tex && p->outW == W && p->outH == H;
        const double mm[4] = {m0, m1, m2, m3};
        for (int i = 0; same && i < 4; ++i) same = std::abs(p->m[i] - mm[i]) <= 1e-6 * (1 + std::abs(mm[i]));
        if (same) pat = p.get();
    }
    if (!pat) {
        auto p = std::make_unique<Pattern>();
        p->source = tex;
        p->m[0] = float(m0), p->m[1] = float(m1), p->m[2] = float(m2), p->m[3] = float(m3);
        p->outW = W, p->outH = H;
        p->pmin = {float(std::min({0.0, l1x, l2x, l1x + l2x})), float(std::min({0.0, l1y, l2y, l1y + l2y}))};
        const int pw = W + static_cast<int>(std::ceil(extX)) + 2, ph = H + static_cast<int>(std::ceil(extY)) + 2;
        // Painted here from the texture's own pixels, texel by texel (nearest, as the
        // rasterizer samples), in the texture's own format.
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
            tw <= 0 || th <= 0)
            return false;
        p->tex = SDL_CreateTexture(m_native, format, SDL_TEXTUREACCESS_STREAMING, pw, ph);
        if (!p->tex) return false;
        void* src = nullptr;
        void* dst = nullptr;
        int srcPitch = 0, dstPitch = 0;
        if (SDL_LockTexture(tex, nullptr, &src, &srcPitch) != 0) return false;
        if (SDL_LockTexture(p->tex, nullptr, &dst, &dstPitch) != 0) {
            SDL_UnlockTexture(tex);
            return false;
        }
        for (int y = 0; y < ph; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * dstPitch);
            const double qy = y + 0.5 + p->pmin.y;
            for (int x = 0; x < pw; ++x) {
                const double qx = x + 0.5 + p->pmin.x;
                double u = m0 * qx + m1 * qy, w = m2 * qx + m3 * qy;
                u -= std::floor(u), w -= std::floor(w);
                int tx = std::min(tw - 1, static_cast<int>(u * tw)), ty = std::min(th - 1, static_cast<int>(w * th));
                row[x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src) +
                                                           static_cast<size_t>(ty) * srcPitch)[tx];
            }
        }
        SDL_UnlockTexture(p->tex);
        SDL_UnlockTexture(tex);
        SDL_SetTextureBlendMode(p->tex, SDL_BLENDMODE_NONE);
        if (m_patterns.size() >= 4) m_patterns.erase(m_patterns.begin());
        m_patterns.push_back(std::move(p));
        pat = m_patterns.back().get();
    }
    pat->lastUse = m_picture;
    // Screen pixel p shows pattern pixel p + o, o = M^-1 frac(d) - pmin.
    const double d0 = v[0]->uv.x - (m0 * v[0]->position.x + m1 * v[0]->position.y);
    const double d1 = v[0]->uv.y - (m2 * v[0]->position.x + m3 * v[0]->position.y);
    const double f0 = d0 - std::floor(d0), f1 = d1 - std::floor(d1);
    const int ox = static_cast<int>(std::lround(f0 * l1x + f1 * l2x - pat->pmin.x));
    const int oy = static_cast<int>(std::lround(f0 * l1y + f1 * l2y - pat->pmin.y));
    // Rows of the triangle by pixel centres, each one copy.
    float ymin = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    float ymax = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    int r0 = std::max(0, static_cast<int>(std::ceil(ymin - 0.5f))),
        r1 = std::min(H - 1, static_cast<int>(std::floor(ymax - 0.5f)));
    for (int r = r0; r <= r1; ++r) {
        const float yc = r + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int e = 0; e < 3; ++e) {
            Vec2 a = v[e]->position, b = v[(e + 1) % 3]->position;
            if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
                float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
                xl = std::min(xl, x), xr = std::max(xr, x);
            }
        }
        if (xl > xr) continue;
        int c0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5f))),
            c1 = std::min(W, static_cast<int>(std::ceil(xr - 0.5f)));
        if (c1 <= c0) continue;
        SDL_Rect src{c0 + ox, r + oy, c1 - c0, 1}, dst{c0, r, c1 - c0, 1};
        SDL_RenderCopy(m_native, pat->tex, &src, &dst);
    }
    ++m_stats.drawCalls;
    return true;
}

namespace {

// Keeps the part of `poly` where sign * (position[axis] - bound) >= 0.
void clipPolygonAt(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, int axis, float bound, float sign) {
    scratch.clear();
    auto side = [&](const ClipVertex& v) { return sign * ((axis == 0 ? v.p.x : v.p.y) - bound); };
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % poly.size()];
        float da = side(a), db = side(b);
        if (da >= 0) scratch.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            bool aFirst = a.p.x < b.p.x || (a.p.x == b.p.x && a.p.y < b.p.y);
            scratch.push_back(aFirst ? mixVertex(a, b, da / (da - db)) : mixVertex(b, a, db / (db - da)));
        }
    }
    poly.swap(scratch);
}

// SDL's software triangle fill works in 32-bit arithmetic on half pixels: twice a triangle's
// area (in quarter pixels) times the largest texel coordinate must stay below 2^31, or it
// reads texels far outside the texture (a crash on screens some 6000 pixels tall). Larger
// triangles are cut to what lies on the output, in square cells that keep well inside it.
constexpr double kTriangleLimit = double(1 << 30);
constexpr float kMaxPieceExtent = 4096;

double twiceArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x));
}

// The polygon is an axis-aligned rectangle in one colour whose texture coordinates run along
// its edges (u with x, v with y): a plain (scaled) copy of part of the texture draws it.
struct AxisRect {
    float x0, y0, x1, y1;  // screen
    float u0, v0, u1, v1;  // texture coordinates at (x0, y0) and (x1, y1)
    Color color;
};
bool asAxisRect(const std::vector<ClipVertex>& poly, AxisRect& out) {
    if (poly.size() < 4) return false;
    float x0 = poly[0].p.x, x1 = x0, y0 = poly[0].p.y, y1 = y0;
    for (auto& v : poly) {
        x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
        y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
    }
    if (!(x1 - x0 >= 1 && y1 - y0 >= 1)) return false;
    constexpr float eps = 1e-3f, uvEps = 1e-5f;
    bool seen[4] = {false, false, false, false};
    float u[2] = {0, 0}, vv[2] = {0, 0};
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    for (auto& v : poly) {
        if (!(v.c == poly[0].c)) return false;
        int cx = std::abs(v.p.x - x0) <= eps ? 0 : std::abs(v.p.x - x1) <= eps ? 1 : -1;
        int cy = std::abs(v.p.y - y0) <= eps ? 0 : std::abs(v.p.y - y1) <= eps ? 1 : -1;
        if (cx < 0 || cy < 0) return false;
        seen[cy * 2 + cx] = true;
        if (haveU[cx] && std::abs(u[cx] - v.uv.x) > uvEps) return false;
        if (haveV[cy] && std::abs(vv[cy] - v.uv.y) > uvEps) return false;
        u[cx] = v.uv.x, haveU[cx] = true;
        vv[cy] = v.uv.y, haveV[cy] = true;
    }
    if (!(seen[0] && seen[1] && seen[2] && seen[3])) return false;
    out = {x0, y0, x1, y1, u[0], vv[0], u[1], vv[1], poly[0].c};
    return true;
}

}  // namespace

void Renderer::drawTriangles(SDL_Texture* tex, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    std::vector<SDL_Vertex> out;
    std::vector<int> outIdx;
    out.reserve(vertices.size() * 2);
    outIdx.reserve(indices.size() * 2);
    auto emit = [&](Vec2 p, Color c, Vec2 uv) {
        out.push_back({{p.x, p.y}, sdlColor(c), {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)}});
        return static_cast<int>(out.size()) - 1;
    };
    auto flush = [&] {
        if (outIdx.empty()) return;
        if (SDL_RenderGeometry(m_native, tex, out.data(), static_cast<int>(out.size()), outIdx.data(),
                               static_cast<int>(outIdx.size())) != 0) {
            if (m_text->warned.insert("geometry").second)
                log::error(std::string("Renderer: SDL_RenderGeometry failed: ") + SDL_GetError());
        }
        ++m_stats.drawCalls;
        out.clear();
        outIdx.clear();
    };
    int texW = 0, texH = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    const float outW = static_cast<float>(width()), outH = static_cast<float>(height());
    const double texMax = std::max({texW, texH, 1});
    bool copied = false;
    Uint8 modR = 255, modG = 255, modB = 255, modA = 255;
    if (tex) {
        SDL_GetTextureColorMod(tex, &modR, &modG, &modB);
        SDL_GetTextureAlphaMod(tex, &modA);
    }
    // A rectangle of the texture drawn as a copy: whole texels from the texture, the screen
    // rectangle grown to match and clipped back to where the piece lies.
    auto copyRect = [&](const AxisRect& r) {
        float su0 = r.u0 * texW, su1 = r.u1 * texW, sv0 = r.v0 * texH, sv1 = r.v1 * texH;
        bool flipX = su1 < su0, flipY = sv1 < sv0;
        float a0 = std::min(su0, su1), a1 = std::max(su0, su1), b0 = std::min(sv0, sv1), b1 = std::max(sv0, sv1);
        int ix0 = std::clamp(static_cast<int>(std::floor(a0 + 1e-3f)), 0, texW - 1);
        int ix1 = std::clamp(static_cast<int>(std::ceil(a1 - 1e-3f)), ix0 + 1, texW);
        int iy0 = std::clamp(static_cast<int>(std::floor(b0 + 1e-3f)), 0, texH - 1);
        int iy1 = std::clamp(static_cast<int>(std::ceil(b1 - 1e-3f)), iy0 + 1, texH);
        float kx = (r.x1 - r.x0) / std::max(a1 - a0, 1e-6f), ky = (r.y1 - r.y0) / std::max(b1 - b0, 1e-6f);
        // Screen edges of the whole texels, mirrored where the texture runs backwards.
        float dx0 = flipX ? r.x0 + (a1 - ix1) * kx : r.x0 - (a0 - ix0) * kx;
        float dy0 = flipY ? r.y0 + (b1 - iy1) * ky : r.y0 - (b0 - iy0) * ky;
        SDL_Rect src{ix0, iy0, ix1 - ix0, iy1 - iy0};
        // Whole pixels here: the software renderer cuts a fractional rectangle's position and
        // size apart, which can leave a column uncovered where two pieces meet.
        int px0 = static_cast<int>(std::floor(dx0)), py0 = static_cast<int>(std::floor(dy0));
        SDL_Rect dst{px0, py0, static_cast<int>(std::ceil(dx0 + (ix1 - ix0) * kx)) - px0,
                     static_cast<int>(std::ceil(dy0 + (iy1 - iy0) * ky)) - py0};
        SDL_Rect piece{static_cast<int>(std::lround(r.x0)), static_cast<int>(std::lround(r.y0)), 0, 0};
        piece.w = static_cast<int>(std::lround(r.x1)) - piece.x;
        piece.h = static_cast<int>(std::lround(r.y1)) - piece.y;
        SDL_Rect clip;
        bool clipped = SDL_RenderIsClipEnabled(m_native);
        SDL_RenderGetClipRect(m_native, &clip);
        SDL_Rect cut = piece;
        if (clipped && !SDL_IntersectRect(&clip, &piece, &cut)) return;
        if (cut.w <= 0 || cut.h <= 0) return;
        SDL_RenderSetClipRect(m_native, &cut);
        SDL_Color c = sdlColor(r.color);
        SDL_SetTextureColorMod(tex, c.r * modR / 255, c.g * modG / 255, c.b * modB / 255);
        SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(c.a * modA / 255));
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip) SDL_RenderCopyEx(m_native, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else SDL_RenderCopy(m_native, tex, &src, &dst);
        SDL_RenderSetClipRect(m_native, clipped ? &clip : nullptr);
        copied = true;
        ++m_stats.drawCalls;
    };
    std::vector<ClipVertex> cell, cellScratch;
    // One convex piece (texture coordinates already within one repeat).
    auto emitPolygon = [&](std::vector<ClipVertex>& poly, Vec2 uvShift) {
        float x0 = poly[0].p.x, x1 = x0, y0 = poly[0].p.y, y1 = y0;
        for (auto& v : poly) {
            x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
            y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
        }
        if (!std::isfinite(x0 + x1 + y0 + y1)) return;
        if (x1 < 0 || y1 < 0 || x0 > outW || y0 > outH) return;  // wholly off the output
        if (tex && m_software) {
            for (auto& v : poly) v.uv = v.uv - uvShift;
            AxisRect r;
            bool rect = asAxisRect(poly, r);
            for (auto& v : poly) v.uv = v.uv + uvShift;
            if (rect) {
                flush();
                copyRect(r);
                return;
            }
        }
        auto fan = [&](const std::vector<ClipVertex>& p) {
            int first = -1;
            for (size_t q = 0; q < p.size(); ++q) {
                int id = emit(p[q].p, p[q].c, p[q].uv - uvShift);
                if (q == 0) first = id;
                if (q >= 2) {
                    outIdx.push_back(first);
                    outIdx.push_back(id - 1);
                    outIdx.push_back(id);
                }
            }
        };
        bool fits = x1 - x0 <= kMaxPieceExtent && y1 - y0 <= kMaxPieceExtent;
        for (size_t q = 2; fits && q < poly.size(); ++q)
            fits = 4.0 * twiceArea(poly[0].p, poly[q - 1].p, poly[q].p) * texMax < kTriangleLimit;
        if (fits) {
            fan(poly);
            return;
        }
        // Too large for the rasterizer: only what lies on the output, in pieces it can fill.
        const float step =
            std::min(kMaxPieceExtent, static_cast<float>(std::floor(std::sqrt(kTriangleLimit / (4.0 * texMax)))));
        float cx0 = std::max(x0, -1.f), cx1 = std::min(x1, outW + 1), cy0 = std::max(y0, -1.f),
              cy1 = std::min(y1, outH + 1);
        for (float gy = cy0; gy < cy1; gy += step)
            for (float gx = cx0; gx < cx1; gx += step) {
                cell = poly;
                clipPolygonAt(cell, cellScratch, 0, gx, 1);
                if (cell.size() >= 3) clipPolygonAt(cell, cellScratch, 0, std::min(gx + step, cx1), -1);
                if (cell.size() >= 3) clipPolygonAt(cell, cellScratch, 1, gy, 1);
                if (cell.size() >= 3) clipPolygonAt(cell, cellScratch, 1, std::min(gy + step, cy1), -1);
                if (cell.size() >= 3) fan(cell);
            }
    };
    bool badIndex = false;
    std::vector<ClipVertex> poly, scratch;
    // Opaque, unmodulated and unblended: rows of a repeating pattern look the same.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (tex) SDL_GetTextureBlendMode(tex, &blend);
    const bool patterned =
        tex && m_software && blend == SDL_BLENDMODE_NONE && modR == 255 && modG == 255 && modB == 255 && modA == 255;
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        int ia = indices[k], ib = indices[k + 1], ic = indices[k + 2];
        int n = static_cast<int>(vertices.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) {
            badIndex = true;
            continue;
        }
        const Vertex* v[3] = {&vertices[ia], &vertices[ib], &vertices[ic]};
        float minU = std::min({v[0]->uv.x, v[1]->uv.x, v[2]->uv.x}),
              maxU = std::max({v[0]->uv.x, v[1]->uv.x, v[2]->uv.x});
        float minV = std::min({v[0]->uv.y, v[1]->uv.y, v[2]->uv.y}),
              maxV = std::max({v[0]->uv.y, v[1]->uv.y, v[2]->uv.y});
        poly.clear();
        if (!tex || !std::isfinite(minU + maxU + minV + maxV)) {
            for (auto* x : v) poly.push_back({x->position, x->color, tex ? Vec2{} : x->uv});
            emitPolygon(poly, {});
            continue;
        }
        long i0 = static_cast<long>(std::floor(minU)), i1 = std::max(i0, static_cast<long>(std::ceil(maxU)) - 1);
        long j0 = static_cast<long>(std::floor(minV)), j1 = std::max(j0, static_cast<long>(std::ceil(maxV)) - 1);
        if (patterned && (i0 != i1 || j0 != j1)) {
            float ext = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x}) -
                        std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
            bool white = true;
            for (auto* x : v)
                white = white && sdlColor(x->color).r == 255 && sdlColor(x->color).g == 255 &&
                        sdlColor(x->color).b == 255 && sdlColor(x->color).a == 255;
            if (white && ext > 64) {
                flush();
                if (drawPatternTriangle(tex, v)) continue;
            }
        }
        if (i0 == i1 && j0 == j1) {
            // One tile: just shift it into 0..1.
            for (auto* x : v) poly.push_back({x->position, x->color, x->uv});
            emitPolygon(poly, {float(i0), float(j0)});
            continue;
        }
        if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMaxTilesPerTriangle) {
            if (m_text->warned.insert("tiles").second)
                log::warning("Renderer: a triangle spans too many texture repeats; drawn with clamped UVs");
            for (auto* x : v) poly.push_back({x->position, x->color, x->uv});
            emitPolygon(poly, {});
            continue;
        }
        for (long j = j0; j <= j1; ++j)
            for (long i = i0; i <= i1; ++i) {
                poly.clear();
                for (auto* x : v) poly.push_back({x->position, x->color, x->uv});
                clipPolygon(poly, scratch, 0, float(i), 1);
                if (poly.size() >= 3) clipPolygon(poly, scratch, 0, float(i + 1), -1);
                if (poly.size() >= 3) clipPolygon(poly, scratch, 1, float(j), 1);
                if (poly.size() >= 3) clipPolygon(poly, scratch, 1, float(j + 1), -1);
                if (poly.size() < 3) continue;
                emitPolygon(poly, {float(i), float(j)});
            }
    }
    if (badIndex && m_text->warned.insert("index").second)
        log::warning("Renderer: triangles with out-of-range vertex indices skipped");
    flush();
    if (copied) {
        SDL_SetTextureColorMod(tex, modR, modG, modB);
        SDL_SetTextureAlphaMod(tex, modA);
    }
}

// ---- Text --------------------------------------------------------------------------------

Renderer::Font* Renderer::font(int size, bool bold) {
    size = std::clamp(size, 1, 512);
    int key = size * 2 + (bold ? 1 : 0);
    auto it = m_text->fonts.find(key);
    if (it != m_text->fonts.end()) {
        it->second.lastUse = m_picture;
        return it->second.ttf ? &it->second : nullptr;
    }
    std::string path = font_files::path(bold);
    Font f;
    f.lastUse = m_picture;
    if (m_ttfStarted) f.ttf = font_files::open(size, bold);
    if (!f.ttf && m_text->warned.insert("font:" + path).second)
        log::error("Renderer: cannot open font " + path + ": " +
                   (m_ttfStarted ? TTF_GetError() : "SDL_ttf not started") +
                   "; text is measured roughly and not drawn");
    auto& slot = m_text->fonts[key] = f;
    return slot.ttf ? &slot : nullptr;
}

Vec2 Renderer::measure(std::string_view utf8, int size, bool bold) {
    if (Font* f = font(size, bold)) {
        int w = 0, h = 0;
        std::string s(utf8);
        if (!s.empty() && TTF_SizeUTF8(f->ttf, s.c_str(), &w, &h) == 0) return {float(w), float(h)};
        return {0, float(TTF_FontHeight(f->ttf))};
    }
    return {0.55f * size * utf8Count(utf8), float(size)};
}

TextLayout Renderer::layoutAt(std::string_view utf8, const TextStyle& style, Vec2 box, int size) {
    TextLayout out;
    out.size = float(size);
    Font* f = font(size, style.bold);
    out.lineHeight = (f ? float(TTF_FontLineSkip(f->ttf)) : size * 1.17f) * style.lineSpacing;
    bool wrap = style.wrap && box.x > 0;
    auto width = [&](std::string_view s) { return measure(s, size, style.bold).x; };

    size_t start = 0;
    while (start <= utf8.size()) {
        size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!wrap) {
            out.lines.emplace_back(para);
        } else {
            std::string line;
            size_t w0 = 0;
            while (w0 <= para.size()) {
                size_t sp = para.find(' ', w0);
                std::string_view word =
                    para.substr(w0, sp == std::string_view::npos ? std::string_view::npos : sp - w0);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (line.empty() || width(candidate) <= box.x) {
                    line = std::move(candidate);
                } else {
                    out.lines.push_back(std::move(line));
                    line = std::string(word);
                }
                if (width(line) > box.x) {
                    // One word wider than the box: break it between characters.
                    out.brokeWords = true;
                    std::string piece;
                    for (size_t i = 0; i < line.size();) {
                        size_t n = utf8Length(line, i);
                        std::string next = piece + line.substr(i, n);
                        if (!piece.empty() && width(next) > box.x) {
                            out.lines.push_back(std::move(piece));
                            piece = line.substr(i, n);
                        } else {
                            piece = std::move(next);
                        }
                        i += n;
                    }
                    line = std::move(piece);
                }
                if (sp == std::string_view::npos) break;
                w0 = sp + 1;
            }
            out.lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    for (auto& l : out.lines) out.extent.x = std::max(out.extent.x, width(l));
    out.extent.y = out.lineHeight * out.lines.size();
    return out;
}

TextLayout Renderer::layoutText(std::string_view utf8, const TextStyle& style, Vec2 box) {
    std::string key(utf8);
    key += '\x1f' + std::to_string(style.size) + ',' + std::to_string(style.minSize) + ',' +
           std::to_string(style.lineSpacing) + ',' + std::to_string(box.x) + ',' + std::to_string(box.y) + ',' +
           char('0' + style.wrap) + char('0' + style.bestFit) + char('0' + style.bold);
    if (auto it = m_text->layouts.find(key); it != m_text->layouts.end()) return it->second;

    int size = std::max(1, static_cast<int>(std::lround(style.size)));
    TextLayout result = layoutAt(utf8, style, box, size);
    auto fits = [&](const TextLayout& l) { return l.extent.y <= box.y + 0.5f && l.extent.x <= box.x + 0.5f; };
    if (style.bestFit && (!fits(result) || result.brokeWords)) {
        // Shrinking is better than breaking a word: look for the largest size that fits
        // whole words first, and only then allow breaks.
        int lo = std::max(1, static_cast<int>(std::lround(style.minSize))), hi = size - 1;
        std::optional<TextLayout> whole;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextLayout l = layoutAt(utf8, style, box, mid);
            if (fits(l) && !l.brokeWords) {
                whole = std::move(l);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (whole) result = std::move(*whole);
    }
    if (style.bestFit && !fits(result)) {
        // Largest size that fits, by halving the range; below minSize the smallest is kept.
        int lo = std::max(1, static_cast<int>(std::lround(style.minSize))), hi = size - 1;
        TextLayout best = layoutAt(utf8, style, box, std::min(lo, size));
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextLayout l = layoutAt(utf8, style, box, mid);
            if (fits(l)) {
                best = std::move(l);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        result = std::move(best);
    }
    if (m_text->layouts.size() >= kLayoutCacheEntries) m_text->layouts.clear();
    m_text->layouts.emplace(std::move(key), result);
    return result;
}

void Renderer::drawText(std::string_view utf8, const TextStyle& style, Rect box) {
    if (!m_native || utf8.empty()) return;
    TextLayout layout = layoutText(utf8, style, {box.w, box.h});
    int size = static_cast<int>(layout.size);
    Font* f = font(size, style.bold);
    if (!f) return;
    float top = style.vAlign == VAlign::Top      ? box.y
                : style.vAlign == VAlign::Bottom ? box.y + box.h - layout.extent.y
                                                 : box.y + (box.h - layout.extent.y) / 2;
    bool outline = style.outlineColor.a > 0 && style.outlineWidth > 0;
    // Lines are rendered white and tinted by colour modulation, which costs the software
    // renderer more than twice a plain blend: a line drawn in the same colour picture after
    // picture (most text) gets a copy in that colour, drawn without modulation. A colour
    // that keeps changing (a fade) stays on the white line.
    struct Found {
        TextCache::Line* line = nullptr;
        bool tinted = false;  // the line is white: modulate
    };
    auto lineIn = [&](const std::string& text, Color color) -> Found {
        SDL_Color c = sdlColor(color);
        std::string key = text + '\x1f' + std::to_string(size) + (style.bold ? "b" : "r");
        const bool white = c.r == 255 && c.g == 255 && c.b == 255;
        std::string colourKey;
        bool bake = false;
        if (!white) {
            colourKey = key + static_cast<char>(c.r) + static_cast<char>(c.g) + static_cast<char>(c.b);
            if (auto it = m_text->lines.find(colourKey); it != m_text->lines.end()) {
                key = std::move(colourKey);
                bake = true;
            } else {
                unsigned long& seen = m_text->colourSeen[colourKey];
                bake = seen != 0 && seen != m_picture && seen + 1 >= m_picture;
                if (seen != m_picture) seen = m_picture;
                if (m_text->colourSeen.size() > 4096) m_text->colourSeen.clear();
                if (bake) {
                    // The white line served the first picture in this colour: not kept twice.
                    if (auto w = m_text->lines.find(key); w != m_text->lines.end() && w->second.lastUse != m_picture) {
                        SDL_DestroyTexture(w->second.tex);
                        m_text->lru.erase(w->second.lru);
                        m_text->lines.erase(w);
                    }
                    key = std::move(colourKey);
                }
            }
        }
        TextCache::Line* line = nullptr;
        if (auto it = m_text->lines.find(key); it != m_text->lines.end()) {
            ++m_stats.textCacheHits;
            line = &it->second;
            m_text->lru.splice(m_text->lru.begin(), m_text->lru, line->lru);
        } else {
            ++m_stats.textCacheMisses;
            SDL_Color ink = bake ? SDL_Color{c.r, c.g, c.b, 255} : SDL_Color{255, 255, 255, 255};
            SDL_Surface* surf = TTF_RenderUTF8_Blended(f->ttf, text.c_str(), ink);
            if (!surf) {
                if (m_text->warned.insert("render:" + text).second)
                    log::warning(std::string("Renderer: cannot render text line: ") + TTF_GetError());
                return {};
            }
            SDL_Texture* tex = SDL_CreateTextureFromSurface(m_native, surf);
            int w = surf->w, h = surf->h;
            SDL_FreeSurface(surf);
            if (!tex) return {};
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            while (m_text->lines.size() >= kTextCacheLines && !m_text->lru.empty()) {
                auto old = m_text->lines.find(m_text->lru.back());
                SDL_DestroyTexture(old->second.tex);
                m_text->lines.erase(old);
                m_text->lru.pop_back();
            }
            m_text->lru.push_front(key);
            line = &(m_text->lines[key] = TextCache::Line{tex, w, h, m_text->lru.begin()});
        }
        line->lastUse = m_picture;
        return {line, !white && !bake};
    };
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& text = layout.lines[i];
        if (text.empty()) continue;
        Found main = lineIn(text, style.color);
        if (!main.line) continue;
        const int lw = main.line->w, lh = main.line->h;
        float x = style.hAlign == HAlign::Left    ? box.x
                  : style.hAlign == HAlign::Right ? box.x + box.w - lw
                                                  : box.x + (box.w - lw) / 2;
        float y = top + layout.lineHeight * i + (layout.lineHeight - lh) / 2;
        auto copy = [&](float dx, float dy, Color c, Found l) {
            if (!l.line) return;
            if (l.tinted) SDL_SetTextureColorMod(l.line->tex, u8(c.r), u8(c.g), u8(c.b));
            else SDL_SetTextureColorMod(l.line->tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(l.line->tex, u8(c.a));
            SDL_FRect d{x + dx, y + dy, float(l.line->w), float(l.line->h)};
            SDL_RenderCopyF(m_native, l.line->tex, nullptr, &d);
            ++m_stats.drawCalls;
        };
        if (outline) {
            Found ring = lineIn(text, style.outlineColor);
            float o = style.outlineWidth;
            const float offs[8][2] = {{-o, -o}, {0, -o}, {o, -o}, {-o, 0}, {o, 0}, {-o, o}, {0, o}, {o, o}};
            for (auto& d : offs) copy(d[0], d[1], style.outlineColor, ring);
        }
        // The outline's line may have pushed this one out of the cache (a full cache).
        if (outline) main = lineIn(text, style.color);
        copy(0, 0, style.color, main);
    }
}

size_t Renderer::cachedTextLines() const { return m_text->lines.size(); }

void Renderer::sceneChanged() {
    m_sceneMark = m_picture;
    m_releasePending = true;
}

void Renderer::releaseUnusedSince(unsigned long picture) {
    auto& sc = *m_scaled;
    std::unordered_set<const Texture*> scaled;
    for (auto it = sc.copies.begin(); it != sc.copies.end();) {
        if (it->second.lastUse <= picture) {
            SDL_DestroyTexture(it->second.tex);
            sc.bytes -= static_cast<size_t>(it->first.w) * it->first.h * 4;
            it = sc.copies.erase(it);
        } else {
            scaled.insert(it->first.tex);
            ++it;
        }
    }
    // A texture still drawn through a scaled copy keeps what it has; the others not drawn
    // since go back to how they were before their first drawing.
    std::vector<Texture*> idle;
    for (Texture* t : m_text->textures)
        if (t->nativeLastUse <= picture && !scaled.count(t)) idle.push_back(t);
    for (Texture* t : idle) t->releaseNative();
    for (auto it = m_text->lines.begin(); it != m_text->lines.end();) {
        if (it->second.lastUse <= picture) {
            SDL_DestroyTexture(it->second.tex);
            m_text->lru.erase(it->second.lru);
            it = m_text->lines.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_text->fonts.begin(); it != m_text->fonts.end();) {
        if (it->second.lastUse <= picture) {
            if (it->second.ttf) TTF_CloseFont(it->second.ttf);
            it = m_text->fonts.erase(it);
        } else {
            ++it;
        }
    }
}

Renderer::MemoryUse Renderer::memoryUse() const {
    MemoryUse u;
    u.textLines = m_text->lines.size();
    for (const auto& [key, line] : m_text->lines) u.textLineBytes += static_cast<size_t>(line.w) * line.h * 4;
    u.layouts = m_text->layouts.size();
    u.fonts = m_text->fonts.size();
    u.scaledCopies = m_scaled->copies.size();
    u.scaledBytes = m_scaled->bytes;
    u.scaledSpots = m_scaled->spots.size();
    for (const Texture* t : m_text->textures)
        if (t->native) {
            ++u.nativeTextures;
            u.nativeBytes += static_cast<size_t>(t->width()) * t->height() * 4;
        }
    return u;
}

void Renderer::deviceReset() {
    dropPatterns();
    m_generation = g_nextGeneration++;
    m_scaled->drop(nullptr);
    m_text->dropLines();
}

Image Renderer::readPixels() {
    int w = width(), h = height();
    if (!m_native || w <= 0 || h <= 0) return {};
    Image img(w, h);
    if (SDL_RenderReadPixels(m_native, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), w * 4) != 0) {
        log::error(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return img;
}

}  // namespace pf
