#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace runner {

class PlayerRunner;

// The jump control: jumps the moment the finger goes down on it (not at release), and on
// Space or Up for a keyboard, while the run is in progress.
class ButtonClick : public pf::Component {
public:
    pf::Ref<PlayerRunner> player;

    bool wantsPointer() const override { return true; }
    void onPointerDown(const pf::PointerEvent& e) override;
    void update() override;

private:
    void press();
};

}  // namespace runner
