#pragma once
#include "platform/render/paint.h"

namespace tasks::art {

// Four screw heads `inset` in from the corners of `r`, as on the card reader and the
// manifold board.
inline void screws(pf::Painter& p, pf::Rect r, float inset) {
    for (pf::Vec2 c : {pf::Vec2{r.x + inset, r.y + inset}, pf::Vec2{r.x + r.w - inset, r.y + inset},
                       pf::Vec2{r.x + inset, r.y + r.h - inset}, pf::Vec2{r.x + r.w - inset, r.y + r.h - inset}}) {
        p.fillCircle(c, 6, pf::Color::rgb(0x9aa3b8));
        p.line({c.x - 3.5f, c.y - 3.5f}, {c.x + 3.5f, c.y + 3.5f}, 2, pf::Color::rgb(0x4a5166));
    }
}

}  // namespace tasks::art
