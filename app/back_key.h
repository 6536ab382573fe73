#pragma once
#include <functional>

#include "platform/core/component.h"

namespace app {

// Calls `onBack` when the Back key (Escape on desktop, the phone's back button) goes down,
// so every screen goes back the same way its own back button does.
class BackKey : public pf::Component {
public:
    std::function<void()> onBack;

    void update() override;
};

}  // namespace app
