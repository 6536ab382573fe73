#pragma once
#include <functional>
#include <string>

#include "platform/core/math.h"

namespace pf {
class GameObject;
}

// A scene built for a screen wider than tall. Its canvas is then laid out for a 1280x720
// reference instead of the portrait 720x1280 one, so a control keeps the size a finger needs
// (the same window pixels as on a portrait phone of that short side) instead of the portrait
// layout shrunk to the window's height; the scene places its content for the wide screen
// (columns side by side) when it is built. Portrait scenes are untouched.
namespace app::wide {

// The reference screen of the wide layout.
inline constexpr pf::Vec2 kReference{1280, 720};

// True while the scene being built is for a screen wider than tall.
bool active();
// `portrait` on a portrait screen, `landscape` on a wide one.
template <class T>
T pick(const T& portrait, const T& landscape) {
    return active() ? landscape : portrait;
}
// Lays a canvas out for the wide reference screen (when active()).
void useWideCanvas(pf::GameObject* canvas);
// The banner's strip at the bottom of a canvas, in its units (the banner is laid out on a
// canvas of the portrait reference).
float bannerStrip(pf::GameObject* canvas);

// Moves every child of `parent` placed at a point (not stretched over it, not one `keep`
// holds) to `where(name, centre)`, its centre measured from the top-left corner of the
// parent at its portrait size `portrait`; the parent then takes the size `wide`.
void arrange(pf::GameObject* parent, pf::Vec2 portrait, pf::Vec2 wide,
             const std::function<pf::Vec2(const std::string& name, pf::Vec2 centre)>& where,
             const std::function<bool(const std::string& name)>& keep = {});

// Scales an element and everything under it by `k` (rectangles, offsets and text sizes):
// for art that has no room on a wide layout at its portrait size. A mode with contact shapes
// on its UI scales those itself.
void scaleTree(pf::GameObject* root, float k);

}  // namespace app::wide
