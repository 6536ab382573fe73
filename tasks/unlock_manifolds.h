#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "tasks/chore_frame.h"

namespace pf {
class AudioClip;
class UIImage;
}  // namespace pf

namespace tasks {

// The manifold chore: ten buttons show the numbers 1 to 10 in a random arrangement and must
// be pressed in number order. A right press turns its button green; a wrong one whitens
// them all and the count starts over. The tenth right press completes the chore.
class UnlockManifolds : public ChoreFrame {
public:
    UnlockManifolds();

    static constexpr int kButtons = 10;
    std::vector<pf::UIImage*> Buttons;        // each button's picture is its number
    std::vector<pf::SpriteRef> ButtonSprite;  // the number pictures in pressing order
    pf::Color Green = pf::Color::rgb(0x3ddc84);
    pf::Color White = pf::Color::white();
    std::shared_ptr<pf::AudioClip> TrueResult, FalseResult, Complete;

    int curr_count = 0;                   // buttons pressed in order so far; 11 once completed
    std::array<int, kButtons> arr_ind{};  // the picture index each button shows

    // Handler of every number button; `button` is the pressed button's picture.
    void ClickButton(pf::UIImage* button);

    void awake() override;

private:
    void play(const std::shared_ptr<pf::AudioClip>& clip);
};

}  // namespace tasks
