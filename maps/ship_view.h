#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace pf {
class SpriteRenderer;
}

namespace maps {

// Keeps only the part of the ship near the camera in play: pieces of the ship's picture in
// or just beyond the view are drawn (so they are made when the camera first comes near),
// the others are not, and pieces far away let go of their picture in the renderer (made
// again, from the disk cache when there is one, if the camera comes back).
class ShipView : public pf::Component {
public:
    struct Piece {
        pf::SpriteRenderer* renderer;  // on a child object of this one
        pf::Rect world;                // what the piece covers
    };
    std::vector<Piece> pieces;
    float drawMargin = 2.f;   // world units beyond the view where pieces are already drawn
    float keepMargin = 12.f;  // beyond this, pieces let go of their pictures

    void lateUpdate() override;
    // Which pieces are drawn, for the world rectangle the camera shows.
    void showFor(const pf::Rect& view);
};

}  // namespace maps
