#pragma once
#include "platform/core/component.h"

namespace tasks {

// Keeps a UI element's contact shape on the element's spot on screen: before every physics
// step it moves the object, in the world, under the centre of its rectangle (as the main
// camera sees it) and sizes its BoxCollider2D to the rectangle. The card and the reader's
// checkpoints are drawn on the canvas but meet in the physics world through this.
class SwipeShapeSync : public pf::Component {
public:
    // The shape's share of the rectangle (a narrower shape: fewer zones touched at once).
    float widthShare = 1;
    float heightShare = 1;

    void onEnable() override { sync(); }
    void fixedUpdate() override { sync(); }
    void sync();
};

}  // namespace tasks
