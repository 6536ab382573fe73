#pragma once
#include <functional>
#include <memory>

#include "platform/core/component.h"

namespace pf {
class AudioClip;
}

namespace app {

// Starts the looping music of the kept-alive audio object. It sits after DontDestroy on
// the same object, so a duplicate that has just removed itself never makes a sound.
// The clip is made only after the first frame is on screen: synthesizing a music loop
// takes longer than everything else the menu needs to appear.
class PersistentMusic : public pf::Component {
public:
    std::function<std::shared_ptr<pf::AudioClip>()> makeClip;

    void start() override;

private:
    pf::Task startAfterFirstFrame();
};

}  // namespace app
