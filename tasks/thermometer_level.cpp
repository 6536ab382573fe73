/*
 * Redraws the liquid each frame from the chore's temperatureValue, not from the logged value that
 * the player steps.
 */
#include "tasks/thermometer_level.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tasks/write_down_the_temperature.h"

namespace tasks {

void ThermometerLevel::lateUpdate() {
    if (!chore || !column) return;
    // A reading of 250 gives 750 / 1000 = 0.75, three quarters of the way from scaleBottom to
    // scaleTop. The clamp keeps readings beyond 500 either way on the scale.
    float share = std::clamp((chore->temperatureValue + 500) / 1000.f, 0.f, 1.f);
    float height = scaleBottom + (scaleTop - scaleBottom) * share;
    if (auto* rt = column->gameObject().getComponent<pf::RectTransform>()) {
        // Bottom pivot on the bulb's centre: the column grows up from it.
        rt->pivot = {0.5f, 1};
        rt->sizeDelta.y = height;
    }
    pf::Color c = chore->temperatureValue >= 1 ? hot : cold;
    column->color = c;
    if (bulb) bulb->color = c;
}

}  // namespace tasks
