#include "platform/render/texture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace pf {

namespace {
long g_live = 0;
size_t g_liveBytes = 0;
size_t bytesOf(const Image& img) { return img.pixels.size() * sizeof(uint32_t); }
}  // namespace

Texture::Texture(std::string name, Image image) : m_name(std::move(name)) {
    ++g_live;
    m_width = image.width, m_height = image.height;
    adopt(std::move(image));
}

Texture::Texture(std::string name, int width, int height, Source source)
    : m_name(std::move(name)), m_width(std::max(0, width)), m_height(std::max(0, height)), m_source(std::move(source)) {
    ++g_live;
}

Texture::~Texture() {
    releaseNative();
    g_liveBytes -= bytesOf(m_image);
    --g_live;
}

void Texture::adopt(Image image) const {
    g_liveBytes -= bytesOf(m_image);
    m_image = std::move(image);
    g_liveBytes += bytesOf(m_image);
    m_opaque = !m_image.empty();
    for (uint32_t p : m_image.pixels)
        if ((p >> 24) != 0xff) {
            m_opaque = false;
            break;
        }
}

const Image& Texture::image() const {
    if (m_image.empty() && m_source && m_width > 0 && m_height > 0) {
        Image img = m_source();
        if (img.width != m_width || img.height != m_height ||
            img.pixels.size() != static_cast<size_t>(m_width) * m_height) {
            // Sprites were laid out for the promised size: keep it, show nothing.
            log::error("Texture '" + m_name + "': its source made " + std::to_string(img.width) + "x" +
                       std::to_string(img.height) + " instead of " + std::to_string(m_width) + "x" +
                       std::to_string(m_height) + "; drawn empty");
            img = Image(m_width, m_height);
        }
        adopt(std::move(img));
    }
    return m_image;
}

void Texture::dropPixels() {
    if (!m_source) return;
    g_liveBytes -= bytesOf(m_image);
    m_image = Image();
}

long Texture::liveCount() { return g_live; }
size_t Texture::livePixelBytes() { return g_liveBytes; }

void Texture::releaseNative() {
    // The owner is still alive here: a dying renderer frees every copy it made first
    // (SDL frees a renderer's textures with it, so a later free would be a double one). It
    // may hold scaled copies of this texture even when its own copy was let go.
    if (nativeOwner) nativeOwner->forgetTexture(*this);
    if (native) SDL_DestroyTexture(static_cast<SDL_Texture*>(native));
    native = nullptr;
    nativeGeneration = 0;
    nativeOwner = nullptr;
}

}  // namespace pf
