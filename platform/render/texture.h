#pragma once
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace pf {

class Renderer;

// A picture the renderer can draw. The pixels stay in memory: the GPU copy is made on
// first use and made again whenever the renderer reports its targets or device reset.
class Texture {
public:
    Texture(std::string name, Image image);
    ~Texture();
    static std::shared_ptr<Texture> create(std::string name, Image image) {
        return std::make_shared<Texture>(std::move(name), std::move(image));
    }
    const std::string& name() const { return m_name; }
    int width() const { return m_image.width; }
    int height() const { return m_image.height; }
    const Image& image() const { return m_image; }
    bool linearFilter = true;
    // Every pixel fully opaque: drawn without blending when not faded (much cheaper on the
    // software renderer, e.g. for full-screen backgrounds).
    bool opaque() const { return m_opaque; }

    // Renderer-side copy (an SDL_Texture*), owned here; the renderer fills it in.
    void* native = nullptr;
    unsigned nativeGeneration = 0;  // renderer generation the copy belongs to
    Renderer* nativeOwner = nullptr;  // the renderer that made the copy (it frees copies it outlives)
    void releaseNative();

private:
    std::string m_name;
    Image m_image;
    bool m_opaque = false;
};

// A rectangle of a texture with a pivot, placed in the world at pixelsPerUnit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                 // pixels within the texture; empty means the whole texture
    Vec2 pivot{0.5f, 0.5f};    // 0..1 within rect, (0,0) bottom-left as in world space
    float pixelsPerUnit = 100;
    // 9-slice borders in texture pixels (left, top, right, bottom) for sliced UI images.
    float border[4] = {0, 0, 0, 0};

    Rect pixelRect() const {
        if (rect.w > 0 && rect.h > 0) return rect;
        return texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
    }
    Vec2 worldSize() const { Rect r = pixelRect(); return {r.w / pixelsPerUnit, r.h / pixelsPerUnit}; }

    static std::shared_ptr<Sprite> fromImage(std::string name, Image image, float pixelsPerUnit = 100) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->texture = Texture::create(std::move(name), std::move(image));
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};
using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace pf
