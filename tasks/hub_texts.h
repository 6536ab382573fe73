/*
 * Defines the hub's title, menu label, hint and info card texts as constants, each listing
 * Russian, English and Spanish in that order.
 */
#pragma once
#include "app/mode_chrome.h"

// The hub's own texts, with their three translations.
namespace tasks::text {

inline const app::Localized kHubTitle{"ЗАДАНИЯ", "CHORES", "TAREAS"};
inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const app::Localized kHint{"Выберите задание, чтобы начать", "Pick a chore to begin",
                                  "Elige una tarea para empezar"};
inline const app::Localized kInfoTitle{"КАК ИГРАТЬ", "HOW TO PLAY", "CÓMO JUGAR"};
// Adjacent literals join into one string, so commas stand only between languages; an extra one
// would shift the translations. Each piece that continues ends with its own space.
inline const app::Localized kInfoBody{
    "Каждое задание — маленькая головоломка на пульте корабля. Ошибка не завершает задание, она лишь "
    "отнимает прогресс. Крестик закрывает пульт, и задание начинается заново.",
    "Each chore is a small puzzle on a ship console. A mistake never ends a chore, it only costs "
    "progress. The cross closes the console and the chore starts over.",
    "Cada tarea es un pequeño rompecabezas en una consola de la nave. Un error nunca termina la tarea, "
    "solo cuesta progreso. La cruz cierra la consola y la tarea empieza de nuevo."};
inline const app::Localized kInfoClose{"ПОНЯТНО", "GOT IT", "ENTENDIDO"};

}  // namespace tasks::text
