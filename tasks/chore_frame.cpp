/*
 * Takes a chore from its winning input to the interstitial request, and takes the player back to
 * the hub by loading its scene. A missing sound source or title label skips that step only, and
 * the rest of the completion still runs.
 */
#include "tasks/chore_frame.h"

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "tasks/chore_texts.h"

namespace tasks {

void ChoreFrame::CloseGame() { pf::Engine::current()->loadScene(kHubScene); }

void ChoreFrame::playOn(pf::AudioSource* source, const std::shared_ptr<pf::AudioClip>& clip) {
    if (!source) return;
    source->clip = clip;
    source->play();
}

void ChoreFrame::completeChore(pf::AudioSource* source, const std::shared_ptr<pf::AudioClip>& completionClip,
                               const std::function<void()>& between) {
    playOn(source, completionClip);
    setCompletedTitle();
    // Calling an empty std::function throws, so the default argument has to be skipped here.
    if (between) between();
    requestInterstitial();
}

void ChoreFrame::setCompletedTitle() {
    if (NameGame) text::kCompleted.apply(NameGame->text);
}

void ChoreFrame::requestInterstitial() { app::AdsController::Show(); }

}  // namespace tasks
