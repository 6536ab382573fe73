#pragma once
#include <string>

#include "app/localization.h"

// Every text of the puzzle with its three translations, in one place for translators.
namespace puzzle::text {

// The title while a picture is being put together (also its starting text).
inline const app::Localized kCollect{"СОБЕРИ КАРТИНКУ", "COLLECT THE PICTURE", "RECOGER LA FOTO"};
// The title once the picture is whole.
inline const app::Localized kWin{"ТЫ СПРАВИЛСЯ!\nСЫГРАЙ ЕЩЕ!", "YOU DID DO IT!\nPLAY MORE!",
                                 "¡USTED LO HIZO!\n¡JUEGUE MAS!"};

// Buttons.
inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const app::Localized kNewPicture{"НОВАЯ КАРТИНКА", "NEW PICTURE", "NUEVA IMAGEN"};
// Caption over the small whole picture shown as a guide.
inline const app::Localized kGuide{"ОБРАЗЕЦ", "SAMPLE", "MUESTRA"};

}  // namespace puzzle::text
