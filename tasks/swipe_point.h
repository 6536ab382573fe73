#pragma once
#include "platform/core/component.h"

namespace tasks {

class SwipeCard;

// One checkpoint of the card reader: an invisible trigger zone that tells its chore when
// the card enters it.
class SwipePoint : public pf::Component {
public:
    SwipeCard* _swipeTask = nullptr;

    void onTriggerEnter(pf::Collider& other) override;
};

}  // namespace tasks
