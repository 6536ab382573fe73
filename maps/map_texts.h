/*
 * Holds the words shown in the map modes in Russian, English and Spanish, as plain constants with
 * no logic. Room names are three parallel arrays read by row number, so one row must mean the same
 * room in all of them. The other texts are Localized values that carry their three translations
 * together. Some are fragments to be joined with a room name or a time, so their spaces and line
 * breaks are part of the text.
 */
#pragma once
#include <array>
#include <string>

#include "app/localization.h"

// Every text of the map modes with its three translations, in one place for translators.
namespace maps::text {

// Four maps of seven rooms. Room r of map m, both counted from 0, is row 7 * m + r: the third room
// of the third map is row 16, the laboratory. An array with too many names fails to compile, but
// one with too few compiles and ends in empty strings.
inline constexpr int kRooms = 28;

// The room table: seven rows per map, in the order of the maps' goal points. The "О" of
// "О2" in the Russian and Spanish lists is the Cyrillic letter; the English "O2" is Latin.
inline const std::array<std::string, kRooms> kRuTasks{"ВЕРХНИЙ ДВИГАТЕЛЬ",
                                                      "РЕАКТОР",
                                                      "НИЖНИЙ ДВИГАТЕЛЬ",
                                                      "ЭЛЕКТРИЧЕСТВО",
                                                      "ОХРАНА",
                                                      "СВЯЗЬ",
                                                      "ЩИТЫ",
                                                      "ЛАБОРАТОРИЯ",
                                                      "ИССЛЕДОВАТЕЛЬСКАЯ",
                                                      "ОРУЖЕЙНАЯ",
                                                      "О2",
                                                      "ОХРАНА",
                                                      "КАПСУЛА",
                                                      "СВЯЗЬ",
                                                      "ОФИС",
                                                      "УПРАВЛЕНИЕ",
                                                      "ЛАБОРАТОРИЯ",
                                                      "СТАРТОВАЯ ПЛОЩАДКА",
                                                      "РЕАКТОР",
                                                      "РАЗДЕВАЛКА",
                                                      "МЕДПУНКТ",
                                                      "ХРАНИЛИЩЕ",
                                                      "ОХРАНА",
                                                      "АРХИВ",
                                                      "ПЕРЕГОВОРНАЯ",
                                                      "КУХНЯ",
                                                      "СМОТРОВАЯ ПАЛУБА",
                                                      "ДУШЕВЫЕ"};
// Names repeat: "SECURITY" stands in rows 4, 11 and 22, and "REACTOR" in rows 1 and 18. A room
// must therefore be identified by its row, never by searching for its name.
inline const std::array<std::string, kRooms> kEnTasks{
    "UPPER ENGINE", "REACTOR",       "LOWER ENGINE", "ELECTRICAL",   "SECURITY", "COMMS",        "SHIELDS",
    "LABORATORY",   "SPECIMEN ROOM", "WEAPONS",      "O2",           "SECURITY", "DROPSHIP",     "COMMS",
    "OFFICE",       "ADMIN",         "LABORATORY",   "LAUNCHPAD",    "REACTOR",  "LOCKER ROOM",  "MEDBAY",
    "STORAGE",      "SECURITY",      "ARCHIVE",      "TALKING ROOM", "KITCHEN",  "LOOKING DECK", "SHOWER"};
// Inserting or removing a name here shifts every later room in this language alone. Row 10 looks
// the same as in the English list but differs in its bytes, so comparing the two strings gives
// false.
inline const std::array<std::string, kRooms> kSpTasks{"MOTOR SUPERIOR",
                                                      "REACTOR",
                                                      "MOTOR INFERIOR",
                                                      "ELÉCTRICO",
                                                      "SEGURIDAD",
                                                      "COMMS",
                                                      "ESCUDOS",
                                                      "LABORATORIO",
                                                      "INVESTIGACIÓN",
                                                      "ARMA",
                                                      "О2",
                                                      "SEGURIDAD",
                                                      "CÁPSULA DE ASIENTO",
                                                      "COMMS",
                                                      "OFICINA",
                                                      "CONTROLAR",
                                                      "LABORATORIO",
                                                      "SITIO DE INICIO",
                                                      "REACTOR",
                                                      "Vestidor",
                                                      "Centro Médico",
                                                      "ALMACENAMIENTO",
                                                      "SEGURIDAD",
                                                      "ARCHIVO",
                                                      "SALA DE HABLAR",
                                                      "COCINA",
                                                      "MIRAR CUBIERTA",
                                                      "DUCHA"};

// The task line starts with this prefix (it ends with a space) and goes on with the room.
inline const app::Localized kTaskPrefix{"ЗАДАНИЕ: НАЙТИ КОМНАТУ ", "TASK: FIND A ROOM ",
                                        "ASIGNACIÓN: ENCUENTRA UNA HABITACIÓN "};
// As in each Localized here, the order is Russian, English, Spanish. Nothing marks the language,
// so two swapped strings still compile and show up in the wrong one.
inline const app::Localized kTaskDone{"ВЫПОЛНЕНО!", "PERFORMED!", "REALIZADO!"};
inline const app::Localized kVictory{"ПОБЕДА!", "VICTORY!", "VICTORIA!"};
// Victory result: first part, the time taken, last part.
inline const app::Localized kResultFirst{"ВЫ СПРАВИЛИСЬ ЗА\n", "YOU ARE DONE FOR\n", "ESTAS HECHO PARA\n"};
// The leading space parts the unit from the number. With a time of 12.34 the English result reads
// "YOU ARE DONE FOR", then "12.34 sec." on a second line, the break coming from the end of the
// first part.
inline const app::Localized kResultLast{" сек.", " sec.", " segundo"};
inline const app::Localized kTaskFailed{"НЕ УДАЛОСЬ!", "FAILED!", "FALLADO!"};
inline const app::Localized kDefeat{"ПОРАЖЕНИЕ", "DEFEAT", "DERROTA"};
// A whole sentence, unlike the victory result: no time is put into it.
inline const app::Localized kDefeatResult{"НЕ СТОИТ РАССТРАИВАТЬСЯ, ПОПРОБУЙ ЕЩЕ РАЗ!",
                                          "YOU SHOULD NOT BE CRASHED, TRY ONCE AGAIN!",
                                          "USTED NO DEBE SER APLASTADO, INTENTE UNA VEZ MÁS"};

// The imposter hunt's task line.
inline const app::Localized kKillAll{"Убейте всех членов экипажа", "Kill all crew members",
                                     "Mata a todos los miembros de la tripulación"};

// Scene chrome of our own (not part of the game texts above).
inline const app::Localized kAgain{"ЕЩЁ РАЗ", "AGAIN", "OTRA VEZ"};
// Used on the end card and on the error card. On the end card it shares one text size with kAgain,
// so a longer word here can shrink both.
inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
// Drawn in a box 170 by 44 on the round kill button, so translations need to stay short.
inline const app::Localized kKill{"УБИТЬ", "KILL", "MATAR"};
inline const app::Localized kFreeRunHint{"СВОБОДНЫЙ ПОЛЁТ", "FREE RUN", "VUELO LIBRE"};
// Kept out of the room arrays, so it takes no row and shifts no room.
inline const app::Localized kCorridor{"КОРИДОР", "CORRIDOR", "PASILLO"};
// Names neither file nor cause; those details go to the log.
inline const app::Localized kMapBroken{"Карта корабля не загрузилась.", "The ship map could not be loaded.",
                                       "No se pudo cargar el mapa de la nave."};

}  // namespace maps::text
