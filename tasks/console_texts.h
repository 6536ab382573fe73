/*
 * Holds the fixed captions shown on the consoles as shared constants, one object each for the
 * whole program.
 */
#pragma once
#include "app/mode_chrome.h"

// Captions on the chore consoles, with their three translations.
namespace tasks::text {

// The strings are positional, in the order Russian, English, Spanish, and a swapped pair would
// still compile.
inline const app::Localized kDrinksOrder{"ВОЗЬМИТЕ", "GET THIS", "TOMA ESTO"};
inline const app::Localized kDrinksHint{"Наберите код напитка", "Type the drink's code", "Escribe el código"};
inline const app::Localized kDistributorHint{"Нажмите, когда метка в зоне", "Press when the mark is in the zone",
                                             "Pulsa cuando la marca esté en la zona"};
inline const app::Localized kShieldsHint{"Коснитесь красных ячеек", "Tap the red cells", "Toca las celdas rojas"};
inline const app::Localized kReactorWatch{"СМОТРИТЕ", "WATCH", "MIRA"};
inline const app::Localized kReactorRepeat{"ПОВТОРИТЕ", "REPEAT", "REPITE"};

}  // namespace tasks::text
