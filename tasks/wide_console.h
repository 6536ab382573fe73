#pragma once
#include <functional>
#include <string>

#include "platform/core/math.h"

namespace pf {
class GameObject;
}

// The chore scene on a screen wider than tall. Its canvas is then laid out for a 1280x720
// screen, so a control keeps the size a finger needs (the same as on a portrait phone), and
// each console is rearranged at build time for the wide card: its content moves into
// columns side by side instead of one tall column. The physics shapes on a console are made
// in world units when the scene is built, from the sizes there, so a console is arranged
// (and, where it must, scaled) before anything reads its rectangles.
namespace tasks::wide {

// The reference screen of the wide layout.
inline constexpr pf::Vec2 kReference{1280, 720};
// The wide console card; its title plate and close button keep their places at its top.
inline constexpr pf::Vec2 kConsoleSize{1264, 650};
// Column centres and the top of the content on the wide card.
inline constexpr float kLeftX = kConsoleSize.x / 4, kRightX = kConsoleSize.x * 3 / 4;
inline constexpr float kContentTop = 130;

// True while the scene being built is for a screen wider than tall.
bool active();
// Lays the chore canvas out for the wide reference screen (when active()).
void useWideCanvas(pf::GameObject* canvas);
// The banner's strip at the bottom of a canvas laid out by useWideCanvas, in its units.
float bannerStrip(pf::GameObject* canvas);

// Moves every element placed at a point of the console (not its title plate or close
// button, not the ones that stretch over it) to `where(name, centre)`, its centre measured
// from the portrait console's top-left corner; the console takes the wide card's size.
void arrange(pf::GameObject* console, const std::function<pf::Vec2(const std::string& name, pf::Vec2 centre)>& where);

// Scales an element and everything under it by `k` (rectangles, offsets, text sizes and the
// contact shapes on them): for art that has no room on the wide card at its portrait size.
void scaleTree(pf::GameObject* root, float k);

}  // namespace tasks::wide
