/*
 * Runs a timed round with one task. start() reads the stored variant, and either switches the
 * component off or picks a task, sets the clock, writes the texts and places the win zone.
 * update() then counts down while the player is in play and calls Lose() when time runs out. Win()
 * and Lose() share one end panel, which also stops the player and with it the countdown. A
 * timeLeft of -100 marks a round already lost on time.
 */
#include "maps/game_logic.h"

#include "maps/end_panel.h"

#include <cstdio>
#include <optional>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "maps/map_texts.h"
#include "maps/player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace maps {

GameLogic::GameLogic()
    : ruTasks(text::kRuTasks.begin(), text::kRuTasks.end()),
      enTasks(text::kEnTasks.begin(), text::kEnTasks.end()),
      spTasks(text::kSpTasks.begin(), text::kSpTasks.end()) {
    // The handlers are also reachable by name, like every button handler.
    bindMethod("GoMenu", [this] { GoMenu(); });
    bindMethod("AgainMenu", [this] { AgainMenu(); });
}

// Gives a map's time limit in seconds and the first of its seven rows in the task lists. On an
// unknown name it returns false and leaves both outputs untouched, so the caller must supply a
// fallback.
bool GameLogic::mapLimits(const std::string& sceneName, float& limit, int& firstRow) {
    if (sceneName == "Halvane") {
        limit = 20;
        firstRow = 0;
        return true;
    }
    if (sceneName == "Quarn") {
        limit = 30;
        firstRow = 7;
        return true;
    }
    if (sceneName == "Ostrel") {
        limit = 25;
        firstRow = 14;
        return true;
    }
    if (sceneName == "TheAirship") {
        limit = 40;
        firstRow = 21;
        return true;
    }
    return false;
}

std::string GameLogic::f2(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(seconds));
    return buf;
}

void GameLogic::start() {
    int variant = pf::Prefs::getInt(app::keys::kFreeRun);
    if (variant == 1) {
        if (TasksText) TasksText->gameObject().setActive(false);
        if (timeLeftText) timeLeftText->gameObject().setActive(false);
        setEnabled(false);
        return;
    }
    // Unlike variant 1, this one leaves the texts showing.
    if (variant == 2) {
        setEnabled(false);
        return;
    }
    if (variant != 0)
        pf::log::warning("GameLogic: stored FreeRun " + std::to_string(variant) +
                         " is not a variant; playing the task");
    const std::string& scene = pf::engine().activeSceneName();
    int firstRow = 0;
    if (!mapLimits(scene, timeStart, firstRow)) {
        pf::log::warning("GameLogic: \"" + scene + "\" is not a ship map; playing it as Halvane");
        mapLimits("Halvane", timeStart, firstRow);
    }
    // Picks a row of the shared task lists from this map's block: on Quarn, which starts at row 7,
    // a pick of 9 reads text row 9 and later becomes goal point 2.
    currTask = pf::Random::Range(firstRow, firstRow + 7);
    timeLeft = timeStart;
    if (timeLeftText) timeLeftText->text = f2(timeLeft);
    lang = pf::Prefs::getString(app::keys::kLocalization);
    auto row = static_cast<size_t>(currTask);
    if (auto prefix = text::kTaskPrefix.choose(lang); prefix && TasksText) {
        const auto& list = app::choose(lang, ruTasks, enTasks, spTasks);
        TasksText->text = *prefix + (list && row < list->size() ? (*list)[row] : std::string());
    }
    // From here on currTask is an index into this map's goal points, so the text lookup has to
    // come first.
    currTask -= firstRow;
    if (currTask < 0 || currTask >= static_cast<int>(objPos.size()) || !objPos[currTask]) {
        // A map without its goal points: the task cannot be won, so say so once.
        pf::log::error("GameLogic: no goal point " + std::to_string(currTask) + " on this map");
        return;
    }
    pf::engine().instantiate(WinZone, objPos[currTask]->position(), 0);
}

void GameLogic::update() {
    Player* p = player.get();
    // Without a player the round counts as not playing and the clock stands still.
    bool playing = p ? p->isGame : false;
    if (p && !p->isStart && playing) return;
    // Exact comparison works because -100 is assigned as is, not reached by subtraction in normal
    // play.
    if (timeLeft == -100) return;
    if (playing) {
        timeLeft -= pf::time().deltaTime;
        if (timeLeftText) timeLeftText->text = f2(timeLeft);
    }
    if (timeLeft < 0 && timeLeft != -100) {
        // Marked before Lose() so that later frames return early and the defeat is shown once:
        // 0.01 s left minus a 0.02 s frame gives -0.01, which becomes -100 here.
        timeLeft = -100;
        Lose();
    }
}

void GameLogic::showEnd(bool won) { showEndPanel(*this, won); }

// The panel shows timeStart - timeLeft, so timeLeft must still hold the real remainder: 12.5 left
// of 20 gives 7.50.
void GameLogic::Win() { showEnd(true); }
void GameLogic::Lose() { showEnd(false); }

void GameLogic::GoMenu() { pf::engine().loadScene(0); }
// Reloads the current scene by its index, which starts a new round.
void GameLogic::AgainMenu() { pf::engine().loadScene(pf::engine().activeSceneIndex()); }

}  // namespace maps
