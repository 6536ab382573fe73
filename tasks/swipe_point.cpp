#include "tasks/swipe_point.h"

#include "tasks/swipe_card.h"

namespace tasks {

// Only the card carries a shape that can enter a checkpoint, so any entry is the card's.
void SwipePoint::onTriggerEnter(pf::Collider&) {
    if (_swipeTask) _swipeTask->SwipePointTrigger(this);
}

}  // namespace tasks
