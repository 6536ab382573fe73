#pragma once
#include "app/mode_chrome.h"

// Every text of the dresser and the animation viewer with its three translations.
namespace app::dresser_text {

inline const Localized kDresserTitle{"Гардероб", "Dresser", "Vestidor"};
inline const Localized kHats{"Шляпа", "Hat", "Sombrero"};
inline const Localized kCostumes{"Костюм", "Outfit", "Traje"};
inline const Localized kPets{"Питомец", "Pet", "Mascota"};
inline const Localized kColor{"Цвет", "Colour", "Color"};
inline const Localized kRandom{"Всё сразу", "Surprise me", "Sorpréndeme"};

inline const Localized kViewerTitle{"Анимации", "Animations", "Animaciones"};
inline const Localized kNext{"Дальше", "Next", "Siguiente"};

}  // namespace app::dresser_text
