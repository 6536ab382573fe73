/*
 * Runs the hunt's clock and decides how it ends. start() either switches the component off or
 * counts the bots in the scene and sets the limit; update() then watches the count and the clock.
 * Both endings clear isGame, which stops further updates, and go through the shared end panel. The
 * bot count is static, so other code can lower it without holding this component.
 */
#include "maps/imposter_mode.h"

#include <algorithm>
#include <optional>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "maps/end_panel.h"
#include "maps/game_logic.h"
#include "maps/map_texts.h"
#include "maps/player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace maps {

void ImposterMode::start() {
    if (pf::Prefs::getInt(app::keys::kFreeRun) != 2) {
        if (KillButton) destroy(KillButton.get());
        setEnabled(false);
        return;
    }
    isGame = true;
    // The static count outlives a scene, so it must be zeroed before the active bots are added.
    countBots = 0;
    for (auto* o : pf::engine().findGameObjectsWithTag("Bot"))
        if (o->activeInHierarchy()) ++countBots;
    const std::string& scene = pf::engine().activeSceneName();
    timeStart = 60;
    if (scene == "Quarn") timeStart = 90;
    if (scene == "TheAirship") timeStart = 100;
    timeLeft = timeStart;
    if (timeLeftText) timeLeftText->text = GameLogic::f2(timeLeft);
    lang = pf::Prefs::getString(app::keys::kLocalization);
    setText(TasksText, text::kKillAll.choose(lang));
}

void ImposterMode::update() {
    if (!isGame) return;
    // Testing the win before the clock lets a last kill on the final frame count: Win() clears
    // isGame, and the check below then skips Lose().
    if (countBots <= 0) Win();
    if (timeLeft == -100) return;
    timeLeft -= pf::time().deltaTime;
    // The hunt's clock stops at zero on screen: the last step past it is no time to show.
    if (timeLeftText) timeLeftText->text = GameLogic::f2(std::max(0.f, timeLeft));
    if (timeLeft < 0 && timeLeft != -100) {
        timeLeft = -100;
        if (isGame) Lose();
    }
}

void ImposterMode::showEnd(bool won) { showEndPanel(*this, won); }

void ImposterMode::Win() {
    isGame = false;
    if (KillButton) destroy(KillButton.get());
    showEnd(true);
}

void ImposterMode::Lose() {
    if (KillButton) destroy(KillButton.get());
    isGame = false;
    showEnd(false);
}

}  // namespace maps
