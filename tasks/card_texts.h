#pragma once
// The texts of the card chore (its title lives with the other chore titles), with their
// three translations in one place for translators.
#include <string>

#include "app/localization.h"
#include "app/mode_chrome.h"

namespace tasks::text {

// Writes the variant of the stored language into `target`; an unknown id leaves it.
inline void setChoreText(std::string& target, const app::Localized& l) {
    if (auto v = app::choose(l.ru, l.en, l.es)) target = *v;
}

// The card chore's line under the reader.
inline const app::Localized kSwipeInstruction{"ПРОВЕДИТЕ КАРТОЙ", "Swipe the card", "Desliza la tarjeta"};
inline const app::Localized kSwipeTooSlow{"Ошибка", "Error", "Error"};
inline const app::Localized kSwipeSuccess{"Успех", "Success", "Éxito"};

}  // namespace tasks::text
