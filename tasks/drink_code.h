#pragma once
#include <string>

#include "platform/core/component.h"

namespace tasks {

// Sits on a slot of the drinks machine: the code that selects it.
class DrinkCode : public pf::Component {
public:
    std::string Code;
};

}  // namespace tasks
