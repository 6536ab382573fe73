#pragma once
#include "app/localization.h"

// Every text of the board with its three translations, for translators in one place.
namespace match3::text {

inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const app::Localized kScore{"ОЧКИ", "SCORE", "PUNTOS"};
// The rule toggle shows the rule in play.
inline const app::Localized kMatchOnly{"ТОЛЬКО\nРЯДЫ", "MATCH\nONLY", "SOLO\nLÍNEAS"};
inline const app::Localized kFreeMove{"ЛЮБОЙ\nХОД", "FREE\nMOVES", "MOVER\nLIBRE"};
// Shown for a moment when no swap can make a line and the board reshuffles itself.
inline const app::Localized kNoMoves{"Ходов нет — перемешиваем", "No moves — shuffling", "Sin jugadas — barajando"};

}  // namespace match3::text
