#pragma once
#include "platform/core/math.h"

namespace pf {

// A pointer event as UI components see it (the Component pointer hooks).
struct PointerEvent {
    Vec2 position;       // canvas units of the receiving element's canvas, y down
    Vec2 delta;          // movement since the previous event of this pointer, canvas units
    int pointerId = 0;   // 0: the mouse or the first finger
    Vec2 pressPosition;  // where the press began, canvas units
};

}  // namespace pf
