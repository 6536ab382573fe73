#pragma once
#include <memory>

#include "platform/render/texture.h"

namespace pf {

// How a mesh is coloured: an optional repeating texture, tinted, with its coordinates
// scaled then offset (scrolling the offset moves the pattern).
struct Material {
    std::shared_ptr<Texture> mainTexture;
    Color color = Color::white();
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
};

}  // namespace pf
