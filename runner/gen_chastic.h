#pragma once
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace runner {

// Emits bursts of three to five particles at irregular short intervals, spread over ten
// units of height around itself, for as long as its scene lives.
class GenChastic : public pf::Component {
public:
    pf::Prefab chastica;
    float value = 0;  // the current wait

    void start() override;
    pf::Task Auto(float firstValue);
};

}  // namespace runner
