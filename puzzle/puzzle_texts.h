#pragma once
#include <string>

// Every text of the puzzle with its three translations, in one place for translators.
namespace puzzle::text {

struct Lines {
    std::string ru;
    std::string en;
    std::string es;
};

// The title while a picture is being put together (also its starting text).
inline const Lines kCollect{"СОБЕРИ КАРТИНКУ", "COLLECT THE PICTURE", "RECOGER LA FOTO"};
// The title once the picture is whole.
inline const Lines kWin{"ТЫ СПРАВИЛСЯ!\nСЫГРАЙ ЕЩЕ!", "YOU DID DO IT!\nPLAY MORE!", "¡USTED LO HIZO!\n¡JUEGUE MAS!"};

// Buttons.
inline const Lines kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const Lines kNewPicture{"НОВАЯ КАРТИНКА", "NEW PICTURE", "NUEVA IMAGEN"};
// Caption over the small whole picture shown as a guide.
inline const Lines kGuide{"ОБРАЗЕЦ", "SAMPLE", "MUESTRA"};

}  // namespace puzzle::text
