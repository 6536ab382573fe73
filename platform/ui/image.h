#pragma once
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace pf {

// A UI picture: a sprite (stretched, aspect kept, or 9-sliced) tinted by `color`; without a
// sprite, a plain rectangle of `color`. (pf::Image is the in-memory picture of render.)
class UIImage : public Graphic {
public:
    SpriteRef sprite;
    bool preserveAspect = false;
    // Fill the whole rectangle keeping the picture's shape: the middle of the picture, its
    // overflow cut off (full-screen backgrounds on screens of another shape).
    bool coverAspect = false;
    bool sliced = false;
    float pixelsPerUnitMultiplier = 1;  // sliced borders: texture pixels per canvas unit

    // The cut-down sprite coverAspect draws, kept while the shape stays the same.
    mutable SpriteRef coverSprite;
};

}  // namespace pf
