#pragma once
#include <array>

#include "app/localization.h"

// Every text of the chores (the hub, the console frame and each chore) with its three
// translations, in one place for translators.
namespace tasks::text {

// The chores' titles, as the hub buttons and the chore panels show them, in the hub's order.
inline const app::Localized kCalibrateTitle{"Калибровка распределителя", "Calibrate distributor",
                                            "Calibrar distribuidor"};
inline const app::Localized kShieldsTitle{"Зарядка щитов", "Prime shields", "Cargar escudos"};
inline const app::Localized kManifoldsTitle{"Открыть коллекторы", "Unlock manifolds", "Abrir colectores"};
inline const app::Localized kTemperatureTitle{"Запись температуры", "Record temperature", "Anotar temperatura"};
inline const app::Localized kReactorTitle{"Запуск реактора", "Start reactor", "Arrancar reactor"};
inline const app::Localized kSwipeCardTitle{"Провести карту", "Swipe card", "Pasar tarjeta"};
inline const app::Localized kDrinksTitle{"Купить напиток", "Buy a drink", "Comprar bebida"};

inline const std::array<const app::Localized*, 7> kTitles{&kCalibrateTitle,   &kShieldsTitle, &kManifoldsTitle,
                                                          &kTemperatureTitle, &kReactorTitle, &kSwipeCardTitle,
                                                          &kDrinksTitle};

// The hub's own texts.
inline const app::Localized kHubTitle{"ЗАДАНИЯ", "CHORES", "TAREAS"};
inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const app::Localized kHint{"Выберите задание, чтобы начать", "Pick a chore to begin",
                                  "Elige una tarea para empezar"};
inline const app::Localized kInfoTitle{"КАК ИГРАТЬ", "HOW TO PLAY", "CÓMO JUGAR"};
inline const app::Localized kInfoBody{
    "Каждое задание — маленькая головоломка на пульте корабля. Ошибка не завершает задание, она лишь "
    "отнимает прогресс. Крестик закрывает пульт, и задание начинается заново.",
    "Each chore is a small puzzle on a ship console. A mistake never ends a chore, it only costs "
    "progress. The cross closes the console and the chore starts over.",
    "Cada tarea es un pequeño rompecabezas en una consola de la nave. Un error nunca termina la tarea, "
    "solo cuesta progreso. La cruz cierra la consola y la tarea empieza de nuevo."};
inline const app::Localized kInfoClose{"ПОНЯТНО", "GOT IT", "ENTENDIDO"};

// Every chore's console title once it is done.
inline const app::Localized kCompleted{"задание выполнено!", "task completed!", "¡tarea terminada!"};

// Captions on the chore consoles.
inline const app::Localized kDrinksOrder{"ВОЗЬМИТЕ", "GET THIS", "TOMA ESTO"};
inline const app::Localized kDrinksHint{"Наберите код напитка", "Type the drink's code", "Escribe el código"};
inline const app::Localized kDistributorHint{"Нажмите, когда метка в зоне", "Press when the mark is in the zone",
                                             "Pulsa cuando la marca esté en la zona"};
inline const app::Localized kShieldsHint{"Коснитесь красных ячеек", "Tap the red cells", "Toca las celdas rojas"};
inline const app::Localized kReactorWatch{"СМОТРИТЕ", "WATCH", "MIRA"};
inline const app::Localized kReactorRepeat{"ПОВТОРИТЕ", "REPEAT", "REPITE"};
// The drinks display's words.
inline const app::Localized kDrinksError{"ОШИБКА", "ERROR", "ERROR"};
inline const app::Localized kDrinksSuccess{"УСПЕХ", "SUCCESS", "ÉXITO"};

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
