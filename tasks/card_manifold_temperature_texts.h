#pragma once
// The texts of the card, manifold and temperature chores (their titles live with the other
// chore titles), with their three translations in one place for translators.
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

// The manifold chore's hint.
inline const app::Localized kManifoldsHint{"Нажмите числа от 1 до 10 по порядку", "Press 1 to 10 in order",
                                           "Pulsa del 1 al 10 en orden"};

// The temperature chore's captions.
inline const app::Localized kReadingCaption{"ДАТЧИК", "SENSOR", "SENSOR"};
inline const app::Localized kLogCaption{"ЖУРНАЛ", "LOG", "REGISTRO"};
inline const app::Localized kTemperatureHint{"Выставьте в журнале показание датчика", "Log the sensor's reading",
                                             "Anota la lectura del sensor"};

}  // namespace tasks::text
