#pragma once
// The texts of the manifold chore (its title lives with the other chore titles), with their
// three translations in one place for translators.
#include "app/mode_chrome.h"

namespace tasks::text {

// The manifold chore's hint.
inline const app::Localized kManifoldsHint{"Нажмите числа от 1 до 10 по порядку", "Press 1 to 10 in order",
                                           "Pulsa del 1 al 10 en orden"};

}  // namespace tasks::text
