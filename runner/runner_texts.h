#pragma once
#include <string>

// Every text of the runner, with its three translations in one place for translators. The
// result is glued from these pieces exactly as listed: first label + score + second label +
// record.
namespace runner::text {

struct Lines {
    std::string ru;
    std::string en;
    std::string es;
};

// Shown during the run, followed by the stored record.
inline const Lines kRecordLabel{"РЕКОРД: ", "HIGH SCORE: ", "REGISTRO: "};
// The lose panel's result: kScoreLabel, score, kResultRecordLabel, record.
inline const Lines kScoreLabel{"СЧЕТ: ", "SCORE: ", "PUNTAJE: "};
inline const Lines kResultRecordLabel{"\nРЕКОРД: ", "\nHIGHT SCORE: ", "\nREGISTRO: "};

// Screen furniture.
inline const Lines kLoseTitle{"ИГРА ОКОНЧЕНА", "GAME OVER", "FIN DEL JUEGO"};
inline const Lines kReload{"ЗАНОВО", "AGAIN", "OTRA VEZ"};
inline const Lines kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const Lines kJumpHint{"НАЖМИ — ПРЫЖОК", "TAP TO JUMP", "TOCA PARA SALTAR"};

}  // namespace runner::text
