#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace pf {
class Animator;
class Text;
}  // namespace pf

namespace app {

// The animation viewer's controller: each press selects the next of the character's seven
// animations through the int parameter "currAnimation" (1, 2, ... 6, 0, 1, ...) and asks
// for an interstitial on the presses that select 2, 4 and 6.
class AnimationMode : public pf::Component {
public:
    int currAnim = 1;  // what the next press selects
    pf::Animator* anim = nullptr;
    // Names the animation on show in the stored language; optional.
    pf::Text* CaptionText = nullptr;

    void ChangeAnim();
    void Menu();

    void start() override;

    static constexpr int kAnimations = 7;
    // "Idle", "Walk", ... in the stored language; "" for an index out of range.
    static std::string animationName(int index);

private:
    void showCaption();
};

}  // namespace app
