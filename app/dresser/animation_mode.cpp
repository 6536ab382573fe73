/*
 * Steps the viewer through its animations and keeps the caption in line with the animator.
 * ChangeAnim hands the current index to the animator before moving it on, so currAnim already
 * holds the next press's choice when the caption is refreshed.
 */
#include "app/dresser/animation_mode.h"

#include "app/ads_controller.h"
#include "app/dresser/dresser_texts.h"
#include "app/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

namespace app {

std::string AnimationMode::animationName(int index) {
    if (index < 0 || index >= kAnimations) return "";
    return dresser_text::kAnimationNames[static_cast<size_t>(index)].choose().value_or("");
}

void AnimationMode::start() { showCaption(); }

void AnimationMode::ChangeAnim() {
    if (currAnim != 0 && currAnim % 2 == 0) AdsController::Show();
    if (anim) anim->setInteger("currAnimation", currAnim);
    else pf::log::warning("AnimationMode: no animator to drive");
    currAnim = currAnim + 1 > 6 ? 0 : currAnim + 1;
    showCaption();
}

void AnimationMode::Menu() { pf::engine().loadScene(0); }

void AnimationMode::showCaption() {
    if (!CaptionText || !anim) return;
    // Read back from the animator because currAnim runs one step ahead: after the first press 1 is
    // showing while currAnim is 2.
    std::string name = animationName(anim->getInteger("currAnimation"));
    // An unknown language id leaves the caption as it was.
    if (!name.empty()) CaptionText->text = name;
}

}  // namespace app
