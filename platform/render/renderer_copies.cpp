// The renderer's copies of textures made once so that drawing them is a plain copy: in the
// window's pixel order, pre-scaled to the size they are drawn at, and the first upload.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_parts.h"
#include "platform/render/resample.h"

namespace pf {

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
            // Made again only for this copy: the renderer's copies are enough from now on (a
            // picture let go for its scaled copies is made again for another size).
            if (tex.native || (tex.nativeOwner == this && !tex.keepNative)) tex.dropPixels();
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
    adoptNative(tex, t);
    return t;
}

}  // namespace pf
