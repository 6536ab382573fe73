#pragma once
#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"

namespace pf {

// A UI text drawn in its rectangle. Sizes in `style` are canvas units; the colour drawn is
// style.color tinted by the Graphic colour.
class Text : public Graphic {
public:
    std::string text;
    TextStyle style;
};

}  // namespace pf
