#pragma once
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace tasks {

// Runs its steps once, when its chore is first opened (its object's first activation), so
// the hub's first frame does not pay for painting seven consoles nobody has opened yet.
class PaintOnOpen : public pf::Component {
public:
    std::vector<std::function<void()>> steps;
    void awake() override;
};

}  // namespace tasks
