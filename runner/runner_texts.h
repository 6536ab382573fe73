#pragma once
#include <string>

#include "app/localization.h"

// Every text of the runner, with its three translations in one place for translators. The
// result is glued from these pieces exactly as listed: first label + score + second label +
// record.
namespace runner::text {

// Shown during the run, followed by the stored record.
inline const app::Localized kRecordLabel{"РЕКОРД: ", "HIGH SCORE: ", "REGISTRO: "};
// The lose panel's result: kScoreLabel, score, kResultRecordLabel, record.
inline const app::Localized kScoreLabel{"СЧЕТ: ", "SCORE: ", "PUNTAJE: "};
inline const app::Localized kResultRecordLabel{"\nРЕКОРД: ", "\nHIGHT SCORE: ", "\nREGISTRO: "};

// Screen furniture.
inline const app::Localized kLoseTitle{"ИГРА ОКОНЧЕНА", "GAME OVER", "FIN DEL JUEGO"};
inline const app::Localized kReload{"ЗАНОВО", "AGAIN", "OTRA VEZ"};
inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const app::Localized kJumpHint{"НАЖМИ — ПРЫЖОК", "TAP TO JUMP", "TOCA PARA SALTAR"};

}  // namespace runner::text
