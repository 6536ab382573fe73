#pragma once
#include "platform/core/math.h"
#include "platform/render/texture.h"

// The tunnel mode's pictures, painted by code when first drawn (or read back from the disk
// cache) and kept while a scene uses them.
namespace Corvane::art {

// Hull plating for the channel walls; tiles seamlessly both ways.
std::shared_ptr<pf::Texture> hullTexture();
// Deep space with nebulae and stars; tiles seamlessly both ways.
std::shared_ptr<pf::Texture> spaceTexture();

// Ball looks, painted in light greys so a tint colours them (the ball and its icon alike).
constexpr int kBallStyles = 6;
pf::SpriteRef ballSprite(int style);
// A glowing crystal: the collectible drop.
pf::SpriteRef dropSprite();
// A soft round glow, white, for lights and sparks (tinted where used).
pf::SpriteRef glowSprite();
// A small drop crystal for the UI (next to amounts and prices).
pf::SpriteRef dropIcon();

}  // namespace Corvane::art
