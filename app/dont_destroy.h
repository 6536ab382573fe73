#pragma once
#include "platform/core/component.h"

namespace app {

// On the one music object tagged "Audio": the first of them to start survives every scene
// load; a later copy (brought by each return to the menu) removes itself at once.
class DontDestroy : public pf::Component {
public:
    void start() override;
};

}  // namespace app
