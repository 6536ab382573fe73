#pragma once
// The texts of the temperature chore (its title lives with the other chore titles), with their
// three translations in one place for translators.
#include "app/mode_chrome.h"

namespace tasks::text {

// The temperature chore's captions.
inline const app::Localized kReadingCaption{"ДАТЧИК", "SENSOR", "SENSOR"};
inline const app::Localized kLogCaption{"ЖУРНАЛ", "LOG", "REGISTRO"};
inline const app::Localized kTemperatureHint{"Выставьте в журнале показание датчика", "Log the sensor's reading",
                                             "Anota la lectura del sensor"};

}  // namespace tasks::text
