#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace pf {
class Camera;
class SpriteRenderer;
}  // namespace pf

namespace maps {

// Keeps only the part of the ship near the camera in play: pieces of the ship's picture in
// the view are drawn (so they are made when the camera first reaches them), the others are
// not, and pieces far away let go of their picture in the renderer (made again, from the
// disk cache when there is one, if the camera comes back). From the second frame on, one
// piece a frame just beyond the view is made ahead, so walking meets pieces ready.
class ShipView : public pf::Component {
public:
    struct Piece {
        pf::SpriteRenderer* renderer;  // on a child object of this one
        pf::Rect world;                // what the piece covers
    };
    std::vector<Piece> pieces;
    float drawMargin = 0.25f;  // world units beyond the view where pieces are drawn
    float aheadMargin = 2.f;   // pieces this near the view are made ahead
    float keepMargin = 4.f;    // beyond this, pieces let go of their pictures

    void lateUpdate() override;
    // Which pieces are drawn, for the world rectangle the camera shows.
    void showFor(const pf::Rect& view);
    // The world rectangle a camera shows.
    static pf::Rect viewOf(const pf::Camera& camera);
    // Makes the picture of one piece near the view that has none yet; false when none is left.
    bool makeOneAhead(const pf::Rect& view);

private:
    int m_frames = 0;
};

}  // namespace maps
