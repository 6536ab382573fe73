#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {
class RectTransform;
class UIImage;
}  // namespace pf

namespace tasks {

class WriteDownTheTemperature;

// The liquid of the temperature chore's thermometer: its column rises with the reading
// (-499 at the foot of the scale, 499 at its top) and it glows icy below zero, red above.
class ThermometerLevel : public pf::Component {
public:
    WriteDownTheTemperature* chore = nullptr;
    pf::UIImage* column = nullptr;  // anchored at the bulb's centre, growing upwards
    pf::UIImage* bulb = nullptr;
    float scaleTop = 0, scaleBottom = 0;  // the scale's ends, from the bulb's centre (canvas units)
    pf::Color cold = pf::Color::rgb(0x59c8ff);
    pf::Color hot = pf::Color::rgb(0xe63946);

    void lateUpdate() override;
};

}  // namespace tasks
