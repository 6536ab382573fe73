#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "platform/render/font_files.h"
#include "platform/render/renderer_parts.h"
#include "platform/render/resample.h"

namespace pf {

namespace {

using renderer_parts::sdlColor;
using renderer_parts::u8;

// Generations are unique across renderers, so a texture copy made by one renderer is never
// taken for another's.
unsigned g_nextGeneration = 1;
std::vector<Renderer*> g_live;  // construction order; the last one is current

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

constexpr size_t kTextCacheLines = 512;
constexpr size_t kTextCacheBytes = 2u << 20;
constexpr size_t kLayoutCacheEntries = 2048;
constexpr size_t kMeasureCacheEntries = 8192;

}  // namespace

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

// The renderer's texture `t` becomes `tex`'s copy in this renderer: blended, filtered as
// the picture asks, and let go with the renderer's other textures.
void Renderer::adoptNative(Texture& tex, SDL_Texture* t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, tex.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    tex.native = t;
    tex.nativeOwner = this;
    tex.nativeGeneration = m_generation;
    m_text->textures.insert(&tex);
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
    adoptNative(tex, t);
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
    // A picture let go for its scaled copies and met at a new size while it moves (its edges
    // round to a pixel more or less) is drawn this once from a copy a pixel off: making its
    // full-size copy again would keep that for good.
    if (!t && m_software && !tex.native && tex.nativeOwner == this && tex.hasSource() && !tex.keepNative &&
        (d.w != s.w || d.h != s.h)) {
        t = m_scaled->nearest(&tex, s.x, s.y, s.w, s.h, static_cast<int>(d.w), static_cast<int>(d.h), m_picture);
        int cw = 0, ch = 0;
        if (t && SDL_QueryTexture(t, nullptr, nullptr, &cw, &ch) == 0) s = {0, 0, cw, ch};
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
    // Laying out a text measures the same lines again and again (each candidate line, the
    // line kept, the widest; at every size a best fit tries): each is shaped once.
    // Without a font the rough guess is not kept: the font may open later.
    Font* f = font(size, bold);
    if (!f) return {0.55f * size * utf8Count(utf8), float(size)};
    std::string key = std::string(utf8) + '\x1f' + std::to_string(size * 2 + bold);
    if (auto it = m_text->measures.find(key); it != m_text->measures.end()) return it->second;
    Vec2 extent{0, float(TTF_FontHeight(f->ttf))};
    int w = 0, h = 0;
    const std::string text(utf8);  // null-terminated for SDL_ttf
    if (!text.empty() && TTF_SizeUTF8(f->ttf, text.c_str(), &w, &h) == 0) extent = {float(w), float(h)};
    if (m_text->measures.size() >= kMeasureCacheEntries) m_text->measures.clear();
    m_text->measures.emplace(std::move(key), extent);
    return extent;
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
    // A text's extent grows about in step with its size: the first size tried below is the
    // one that scale says fits, then its neighbour, and only then the rest of the range by
    // halving. Each size tried costs a layout (and a font at that size), and the answer is
    // the same as halving all along: the largest size that passes.
    const float shrink = [&] {
        if (result.extent.x <= 0 || result.extent.y <= 0) return 1.f;
        float kx = box.x / result.extent.x, ky = box.y / result.extent.y;
        float k = style.wrap ? std::sqrt(std::max(0.f, kx * ky)) : std::min(kx, ky);
        return std::clamp(k, 0.f, 1.f);
    }();
    auto largest = [&](int lo, int hi, auto&& passes) {
        std::optional<TextLayout> best;
        int guess = std::clamp(static_cast<int>(size * shrink), lo, std::max(lo, hi));
        for (int probe = 0; lo <= hi; ++probe) {
            int at = probe == 0 ? guess : probe == 1 ? (best ? lo : hi) : (lo + hi) / 2;
            TextLayout l = layoutAt(utf8, style, box, at);
            if (passes(l)) {
                best = std::move(l);
                lo = at + 1;
            } else {
                hi = at - 1;
            }
        }
        return best;
    };
    if (style.bestFit && (!fits(result) || result.brokeWords)) {
        // Shrinking is better than breaking a word: look for the largest size that fits
        // whole words first, and only then allow breaks.
        int lo = std::max(1, static_cast<int>(std::lround(style.minSize)));
        if (auto whole = largest(lo, size - 1, [&](const TextLayout& l) { return fits(l) && !l.brokeWords; }))
            result = std::move(*whole);
    }
    if (style.bestFit && !fits(result)) {
        // Largest size that fits; below minSize the smallest is kept.
        int lo = std::max(1, static_cast<int>(std::lround(style.minSize)));
        if (auto best = largest(lo, size - 1, fits)) result = std::move(*best);
        else result = layoutAt(utf8, style, box, std::min(lo, size));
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
                    if (auto w = m_text->lines.find(key); w != m_text->lines.end() && w->second.lastUse != m_picture)
                        m_text->eraseLine(w);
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
            // Within a count and a memory budget (a changing number, such as a clock, makes a
            // new line every time), the least recently drawn go first, never one of this picture.
            const size_t bytes = static_cast<size_t>(w) * h * 4;
            while ((m_text->lines.size() >= kTextCacheLines || m_text->lineBytes + bytes > kTextCacheBytes) &&
                   !m_text->lru.empty()) {
                auto old = m_text->lines.find(m_text->lru.back());
                if (old->second.lastUse == m_picture && m_text->lines.size() < kTextCacheLines) break;
                m_text->eraseLine(old);
            }
            m_text->lru.push_front(key);
            line = &(m_text->lines[key] = TextCache::Line{tex, w, h, m_text->lru.begin()});
            m_text->lineBytes += bytes;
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
            auto gone = it++;
            m_text->eraseLine(gone);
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
