#pragma once
#include <string>

#include "app/localization.h"

// Every text of the tunnel mode with its three translations, in one place for translators.
// The record labels are followed directly by their number.
namespace Corvane::text {

// In-play markers.
inline const app::Localized kMarkerHigh{"РЕКОРД: ", "High: ", "REGISTRO: "};
inline const app::Localized kMarkerAverage{"СРЕДНЕЕ: ", "Average: ", "PROMEDIO: "};
// Game-over panel.
inline const app::Localized kOverHigh{"РЕКОРД: ", "HIGHSCORE: ", "REGISTRO: "};
inline const app::Localized kOverAverage{"СРЕДНЕЕ: ", "AVERAGE: ", "PROMEDIO: "};

// Our own labels.
inline const app::Localized kTitle{"ЗИГЗАГ", "ZIGZAG", "ZIGZAG"};
inline const app::Localized kHint{"Нажимай, чтобы повернуть", "Tap to turn", "Toca para girar"};
inline const app::Localized kPlay{"ИГРАТЬ", "PLAY", "JUGAR"};
inline const app::Localized kBalls{"ШАРЫ", "BALLS", "BOLAS"};
inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const app::Localized kAgain{"ЕЩЁ РАЗ", "AGAIN", "OTRA VEZ"};
inline const app::Localized kCrashed{"АВАРИЯ!", "CRASHED!", "¡CHOQUE!"};
inline const app::Localized kChooseBall{"ВЫБЕРИ ШАР", "CHOOSE A BALL", "ELIGE UNA BOLA"};
inline const app::Localized kSelect{"ВЫБРАТЬ", "SELECT", "ELEGIR"};
inline const app::Localized kUnlock{"КУПИТЬ", "UNLOCK", "COMPRAR"};
inline const app::Localized kBack{"НАЗАД", "BACK", "ATRÁS"};

}  // namespace Corvane::text
