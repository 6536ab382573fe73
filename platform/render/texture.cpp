#include "platform/render/texture.h"

#include <SDL.h>

#include "platform/render/renderer.h"

namespace pf {

Texture::Texture(std::string name, Image image) : m_name(std::move(name)), m_image(std::move(image)) {
    m_opaque = !m_image.empty();
    for (uint32_t p : m_image.pixels)
        if ((p >> 24) != 0xff) {
            m_opaque = false;
            break;
        }
}

Texture::~Texture() { releaseNative(); }

void Texture::releaseNative() {
    if (native) {
        // The owner is still alive here: a dying renderer frees every copy it made first
        // (SDL frees a renderer's textures with it, so a later free would be a double one).
        if (nativeOwner) nativeOwner->forgetTexture(*this);
        SDL_DestroyTexture(static_cast<SDL_Texture*>(native));
    }
    native = nullptr;
    nativeGeneration = 0;
    nativeOwner = nullptr;
}

}  // namespace pf
