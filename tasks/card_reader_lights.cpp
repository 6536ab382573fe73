#include "tasks/card_reader_lights.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tasks/swipe_card.h"

namespace tasks {

void CardReaderLights::lateUpdate() {
    if (!chore) return;
    int index = chore->currentSwipePointIndex();
    int count = static_cast<int>(chore->_swipePoints.size());
    bool done = !chore->isGame;
    // The index falls back to 0 without the chore ending only when a swipe was too slow.
    if (m_lastIndex > 0 && index == 0 && !done) m_redLeft = flash;
    m_lastIndex = index;
    m_redLeft = std::max(0.f, m_redLeft - pf::engine().time().deltaTime);

    float share = done ? 1.f : (count > 0 ? static_cast<float>(index) / count : 0.f);
    if (bar) bar->sizeDelta.x = barWidth * share;
    if (redLamp) redLamp->setActive(m_redLeft > 0);
    if (greenLamp) greenLamp->setActive(done);
}

}  // namespace tasks
