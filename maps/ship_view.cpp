/*
 * Each frame, after the updates, takes the main camera's world rectangle, turns the ship's pieces
 * on or off against it, then prepares at most one picture just outside it. Three growing margins
 * around the view decide what is drawn, made ahead or let go.
 */
#include "maps/ship_view.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace maps {

namespace {

bool overlaps(const pf::Rect& a, const pf::Rect& b) {
    // Strict comparisons: pieces that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

pf::Rect grown(const pf::Rect& r, float d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

}  // namespace

void ShipView::lateUpdate() {
    // After every update, so the camera has moved for this frame before it is drawn.
    pf::Camera* cam = pf::Camera::main();
    if (!cam) return;
    pf::Rect view = viewOf(*cam);
    showFor(view);
    // Not on the first frame: that one shows the scene as soon as it can.
    if (++m_frames > 1) makeOneAhead(view);
}

pf::Rect ShipView::viewOf(const pf::Camera& camera) {
    pf::Vec3 a = camera.viewportToWorldPoint({0, 0}), b = camera.viewportToWorldPoint({1, 1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool ShipView::makeOneAhead(const pf::Rect& view) {
    const pf::Rect ahead = grown(view, aheadMargin);
    for (const Piece& p : pieces) {
        if (!p.renderer || !p.renderer->sprite || !p.renderer->sprite->texture) continue;
        pf::Texture& tex = *p.renderer->sprite->texture;
        // Skips pieces that already have a picture in either form, so successive frames move on to
        // the next one.
        if (tex.nativeOwner || tex.native || tex.hasPixels() || !overlaps(p.world, ahead)) continue;
        (void)tex.image();
        return true;
    }
    return false;
}

void ShipView::showFor(const pf::Rect& view) {
    // The gap between the two margins stops pictures being dropped and remade at the view's edge.
    // With the view's right side at x = 10, a piece starting at 12 is not drawn (10.25) but keeps
    // its picture (14).
    const pf::Rect draw = grown(view, drawMargin), keep = grown(view, keepMargin);
    for (const Piece& p : pieces) {
        if (!p.renderer) continue;
        bool near = overlaps(p.world, draw);
        if (p.renderer->enabled() != near) p.renderer->setEnabled(near);
        if (near || overlaps(p.world, keep)) continue;
        if (p.renderer->sprite && p.renderer->sprite->texture) {
            pf::Texture& tex = *p.renderer->sprite->texture;
            // Without a source the picture could not be made again, so such textures are kept.
            if (tex.hasSource() && (tex.nativeOwner || tex.native || tex.hasPixels())) {
                tex.releaseNative();
                tex.dropPixels();
            }
        }
    }
}

}  // namespace maps
