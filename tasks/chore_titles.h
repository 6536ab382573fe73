/*
 * Defines the seven chore titles once for the whole program and lists them by hub position. As
 * inline variables they stay single objects however many sources include them, so the table points
 * at the very titles the panels are built with.
 */
#pragma once
#include <array>

#include "app/mode_chrome.h"

// The chores' titles, as the hub buttons and the chore panels show them, in the hub's order.
namespace tasks::text {

// The strings are positional: Russian, English, then Spanish.
inline const app::Localized kCalibrateTitle{"Калибровка распределителя", "Calibrate distributor",
                                            "Calibrar distribuidor"};
inline const app::Localized kShieldsTitle{"Зарядка щитов", "Prime shields", "Cargar escudos"};
inline const app::Localized kManifoldsTitle{"Открыть коллекторы", "Unlock manifolds", "Abrir colectores"};
inline const app::Localized kTemperatureTitle{"Запись температуры", "Record temperature", "Anotar temperatura"};
inline const app::Localized kReactorTitle{"Запуск реактора", "Start reactor", "Arrancar reactor"};
inline const app::Localized kSwipeCardTitle{"Провести карту", "Swipe card", "Pasar tarjeta"};
inline const app::Localized kDrinksTitle{"Купить напиток", "Buy a drink", "Comprar bebida"};

// The position is the chore's index, from 0 for the distributor to 6 for the drinks, so a
// reordering must be matched wherever that index is used.
inline const std::array<const app::Localized*, 7> kTitles{&kCalibrateTitle, &kShieldsTitle,   &kManifoldsTitle,
                                                          &kTemperatureTitle, &kReactorTitle, &kSwipeCardTitle,
                                                          &kDrinksTitle};

}  // namespace tasks::text
