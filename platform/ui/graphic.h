#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// Something a canvas draws inside its object's rectangle; a raycast target also catches
// pointers there.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Set by a Button on its target (pressed, disabled); multiplies `color` when drawn.
    Color stateTint = Color::white();
    Color drawColor() const { return color * stateTint; }
};

}  // namespace pf
