#pragma once
#include <string>

// Every text of the tunnel mode with its three translations, in one place for translators.
// The record labels are followed directly by their number.
namespace Corvane::text {

struct Lines {
    std::string ru;
    std::string en;
    std::string es;
};

// In-play markers.
inline const Lines kMarkerHigh{"РЕКОРД: ", "High: ", "REGISTRO: "};
inline const Lines kMarkerAverage{"СРЕДНЕЕ: ", "Average: ", "PROMEDIO: "};
// Game-over panel.
inline const Lines kOverHigh{"РЕКОРД: ", "HIGHSCORE: ", "REGISTRO: "};
inline const Lines kOverAverage{"СРЕДНЕЕ: ", "AVERAGE: ", "PROMEDIO: "};

// Our own labels.
inline const Lines kTitle{"ЗИГЗАГ", "ZIGZAG", "ZIGZAG"};
inline const Lines kHint{"Нажимай, чтобы повернуть", "Tap to turn", "Toca para girar"};
inline const Lines kPlay{"ИГРАТЬ", "PLAY", "JUGAR"};
inline const Lines kBalls{"ШАРЫ", "BALLS", "BOLAS"};
inline const Lines kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const Lines kAgain{"ЕЩЁ РАЗ", "AGAIN", "OTRA VEZ"};
inline const Lines kCrashed{"АВАРИЯ!", "CRASHED!", "¡CHOQUE!"};
inline const Lines kChooseBall{"ВЫБЕРИ ШАР", "CHOOSE A BALL", "ELIGE UNA BOLA"};
inline const Lines kSelect{"ВЫБРАТЬ", "SELECT", "ELEGIR"};
inline const Lines kUnlock{"КУПИТЬ", "UNLOCK", "COMPRAR"};
inline const Lines kBack{"НАЗАД", "BACK", "ATRÁS"};

}  // namespace Corvane::text
