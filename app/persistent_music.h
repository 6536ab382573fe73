#pragma once
#include "platform/core/component.h"

namespace app {

// Starts the looping music of the kept-alive audio object. It sits after DontDestroy on
// the same object, so a duplicate that has just removed itself never makes a sound.
class PersistentMusic : public pf::Component {
public:
    void start() override;
};

}  // namespace app
