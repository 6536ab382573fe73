#pragma once
#include "platform/core/component.h"

namespace app {

// A hint object shown on its first appearance only, over all runs: every later one removes
// itself as it starts.
class HandCursor : public pf::Component {
public:
    void start() override;
};

}  // namespace app
