/*
 * Moves the queued steps out of the component, then runs them in order.
 */
#include "tasks/paint_on_open.h"

namespace tasks {

void PaintOnOpen::awake() {
    auto run = std::move(steps);
    steps.clear();
    for (auto& step : run) step();
}

}  // namespace tasks
