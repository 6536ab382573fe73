#pragma once
#include <array>

#include "app/localization.h"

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
// What the viewer's "currAnimation" selects, in the order of its values.
inline const std::array<Localized, 7> kAnimationNames{{
    {"Дышит", "Idle", "Reposo"},
    {"Шагает", "Walk", "Caminar"},
    {"Бежит", "Run", "Correr"},
    {"Прыгает", "Jump", "Saltar"},
    {"Машет", "Wave", "Saludar"},
    {"Танцует", "Dance", "Bailar"},
    {"Исчезает", "Vanish", "Desaparecer"},
}};

}  // namespace app::dresser_text
