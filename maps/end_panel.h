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

inline std::optional<std::string> pickIn(const std::string& id, const text::Lines& l) {
    return app::choose(id, l.ru, l.en, l.es);
}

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
        setText(m.TasksText, pickIn(m.lang, text::kTaskDone));
        setText(m.WinLoseText, pickIn(m.lang, text::kVictory));
        auto first = pickIn(m.lang, text::kResultFirst), last = pickIn(m.lang, text::kResultLast);
        if (first && last) setText(m.ResText, *first + GameLogic::f2(m.timeStart - m.timeLeft) + *last);
    } else {
        setText(m.TasksText, pickIn(m.lang, text::kTaskFailed));
        setText(m.WinLoseText, pickIn(m.lang, text::kDefeat));
        setText(m.ResText, pickIn(m.lang, text::kDefeatResult));
    }
    app::AdsController::Show();
}

}  // namespace maps
