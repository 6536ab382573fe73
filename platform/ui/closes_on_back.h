#pragma once
#include <functional>

#include "platform/core/component.h"

namespace pf {

// Marks a panel that the Back key closes (Escape on desktop, the phone's back button).
// While any such panel is open (its object active on an active canvas), Back goes to the
// one drawn on top of the others and no further: the scene's own Back action (leave the
// mode, go to the menu) runs only once none is open. The UI system answers Back before
// the frame's update; without `close`, the panel's object is switched off.
class ClosesOnBack : public Component {
public:
    std::function<void()> close;
};

}  // namespace pf
