#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace pf {

class Renderer;

// A picture the renderer can draw. The renderer's copy is made on first use and made again
// whenever the renderer reports its targets or device reset.
//
// A texture made from an image keeps its pixels in memory. A texture made from a source
// (a function that paints or loads the picture) is only as big as its size until it is
// first drawn or read; once the renderer holds its copy the pixels here are let go, and
// the source makes them again if they are needed (a device reset, a read).
class Texture {
public:
    using Source = std::function<Image()>;
    Texture(std::string name, Image image);
    Texture(std::string name, int width, int height, Source source);
    ~Texture();
    static std::shared_ptr<Texture> create(std::string name, Image image) {
        return std::make_shared<Texture>(std::move(name), std::move(image));
    }
    static std::shared_ptr<Texture> fromSource(std::string name, int width, int height, Source source) {
        return std::make_shared<Texture>(std::move(name), width, height, std::move(source));
    }
    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixels, made by the source first if they are not in memory.
    const Image& image() const;
    bool hasPixels() const { return !m_image.empty(); }
    bool hasSource() const { return static_cast<bool>(m_source); }
    // Lets go of the pixels of a texture that has a source (no effect on others).
    void dropPixels();
    // Optionally, a quicker way for a sourced texture to reach the renderer: writing the
    // picture straight into the renderer's memory (rows `pitch` bytes apart, RGBA32) without
    // making it here first. False when it cannot (the renderer then takes image()).
    using DirectFill = std::function<bool(void* pixels, int pitch)>;
    void setDirectFill(DirectFill fill) { m_fill = std::move(fill); }
    bool hasDirectFill() const { return static_cast<bool>(m_fill); }
    bool fillDirect(void* pixels, int pitch) const { return m_fill && m_fill(pixels, pitch); }
    // Optionally, a keeper of scaled copies between runs. A picture drawn only at another
    // size than its own (a full-screen background in a window of another size) then goes
    // from the keeper straight into the renderer's copy at that size, and its full-size
    // picture is not made at all. `has` says cheaply whether a copy of that size may be
    // kept; `read` fills it (rows `pitch` bytes apart, RGBA32) and says false when it has
    // none after all; `keep` is shown every copy the renderer filters itself.
    struct ScaledCopy {
        int sx, sy, sw, sh;  // the texture's rectangle
        int w, h;            // the copy's size
    };
    struct ScaledKeeper {
        std::function<bool(const ScaledCopy&)> has;
        std::function<bool(const ScaledCopy&, void* pixels, int pitch)> read;
        std::function<void(const ScaledCopy&, const void* pixels, int pitch)> keep;
    };
    void setScaledKeeper(ScaledKeeper keeper) { m_keeper = std::move(keeper); }
    bool hasScaledKeeper() const { return m_keeper.has && m_keeper.read && m_keeper.keep; }
    const ScaledKeeper& scaledKeeper() const { return m_keeper; }
    bool linearFilter = true;
    // Every pixel fully opaque: drawn without blending when not faded (much cheaper on the
    // software renderer, e.g. for full-screen backgrounds). Known once the pixels were made.
    bool opaque() const { return m_opaque; }

    // Textures alive and the bytes their pixels hold here (tests and benchmarks).
    static long liveCount();
    static size_t livePixelBytes();

    // Renderer-side copy (an SDL_Texture*), owned here; the renderer fills it in.
    void* native = nullptr;
    unsigned nativeGeneration = 0;    // renderer generation the copy belongs to
    unsigned long nativeLastUse = 0;  // the renderer's picture count when the copy was last drawn
    bool keepNative = false;          // needed again after being let go for scaled copies
    Renderer* nativeOwner = nullptr;  // the renderer that made the copy (it frees copies it outlives)
    void releaseNative();

private:
    friend class Renderer;  // notes what a direct fill showed (opaque or not)
    void adopt(Image image) const;
    std::string m_name;
    int m_width = 0, m_height = 0;
    mutable Image m_image;
    mutable bool m_opaque = false;
    Source m_source;
    DirectFill m_fill;
    ScaledKeeper m_keeper;
};

// A rectangle of a texture with a pivot, placed in the world at pixelsPerUnit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;               // pixels within the texture; empty means the whole texture
    Vec2 pivot{0.5f, 0.5f};  // 0..1 within rect, (0,0) bottom-left as in world space
    float pixelsPerUnit = 100;
    // 9-slice borders in texture pixels (left, top, right, bottom) for sliced UI images.
    float border[4] = {0, 0, 0, 0};

    Rect pixelRect() const {
        if (rect.w > 0 && rect.h > 0) return rect;
        return texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
    }
    Vec2 worldSize() const {
        Rect r = pixelRect();
        return {r.w / pixelsPerUnit, r.h / pixelsPerUnit};
    }

    static std::shared_ptr<Sprite> fromImage(std::string name, Image image, float pixelsPerUnit = 100) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->texture = Texture::create(std::move(name), std::move(image));
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
    // A sprite whose picture (width x height) is made by `source` when first drawn or read.
    static std::shared_ptr<Sprite> fromSource(std::string name, int width, int height, Texture::Source source,
                                              float pixelsPerUnit = 100) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->texture = Texture::fromSource(std::move(name), width, height, std::move(source));
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};
using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace pf
