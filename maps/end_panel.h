#pragma once
// What both timed map modes (the task round and the imposter hunt) do when a round ends:
// the ending's sound, the character stopped, the end panel with its texts, an interstitial.
#include <optional>
#include <string>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "maps/game_logic.h"
#include "maps/map_texts.h"
#include "maps/player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace maps {

inline void setText(const pf::Ref<pf::Text>& t, const std::optional<std::string>& value) {
    if (t && value) t->text = *value;
}

// `Mode` has the fields both modes share (AudioS, winAudio/loseAudio and their makers,
// player, WinLosePanel, TasksText, WinLoseText, ResText, lang, timeStart, timeLeft).
template <class Mode>
void showEndPanel(Mode& m, bool won) {
    if (m.AudioS) {
        if (won && !m.winAudio && m.makeWinAudio) m.winAudio = m.makeWinAudio();
        if (!won && !m.loseAudio && m.makeLoseAudio) m.loseAudio = m.makeLoseAudio();
        m.AudioS->clip = won ? m.winAudio : m.loseAudio;
        if (m.AudioS->clip) m.AudioS->play();
    }
    if (Player* p = m.player.get()) p->isGame = false;
    if (m.WinLosePanel) m.WinLosePanel->setActive(true);
    if (won) {
        setText(m.TasksText, text::kTaskDone.choose(m.lang));
        setText(m.WinLoseText, text::kVictory.choose(m.lang));
        auto first = text::kResultFirst.choose(m.lang), last = text::kResultLast.choose(m.lang);
        if (first && last) setText(m.ResText, *first + GameLogic::f2(m.timeStart - m.timeLeft) + *last);
    } else {
        setText(m.TasksText, text::kTaskFailed.choose(m.lang));
        setText(m.WinLoseText, text::kDefeat.choose(m.lang));
        setText(m.ResText, text::kDefeatResult.choose(m.lang));
    }
    app::AdsController::Show();
}

}  // namespace maps
