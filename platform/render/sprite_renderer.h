#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace pf {

// Draws a sprite at its object's world position, rotation and scale; the sprite's pivot
// sits on the position. The visual* fields are render-only motion (an Animator writes them)
// that never moves the object itself, so physics and game logic see the true transform.
class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    Vec2 visualOffset{0, 0};  // world units
    Vec2 visualScale{1, 1};
    float visualRotation = 0;  // degrees, counter-clockwise
    float alpha = 1;
    // Scale and rotation turn the sprite about this object's position (an animated
    // character's root), so several parts move as one; none: about the sprite itself.
    Ref<GameObject> visualRoot;

    void resetVisuals() {
        visualOffset = {0, 0};
        visualScale = {1, 1};
        visualRotation = 0;
        alpha = 1;
    }
};

}  // namespace pf
