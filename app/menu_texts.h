#pragma once
#include "app/localization.h"

// Every text of the main menu with its three translations, in one place for translators.
namespace app::menu_text {

inline const Localized kSoundOn{"звук: да", "sound: yes", "sonido: si"};
inline const Localized kSoundOff{"звук: нет", "sound: no", "sonido: no"};

inline const Localized kPlay{"ИГРАТЬ", "PLAY", "JUGAR"};
inline const Localized kSettings{"Настройки", "Settings", "Ajustes"};
inline const Localized kPolicy{"Приватность", "Privacy", "Privacidad"};
inline const Localized kModesTitle{"Выбери режим", "Choose a mode", "Elige un modo"};
inline const Localized kMapsTitle{"Выбери корабль", "Choose a ship", "Elige una nave"};
inline const Localized kLanguage{"Язык", "Language", "Idioma"};
// Shown only while the game records its input (for a bug report): writes the file out, or
// in the browser downloads it.
inline const Localized kSaveRecording{"Сохранить запись", "Save recording", "Guardar grabación"};
// Shown while the browser offers installing the game.
inline const Localized kInstall{"Установить игру", "Install the game", "Instalar el juego"};
inline const Localized kSound{"Звук", "Sound", "Sonido"};
inline const Localized kPolicyTitle{"Политика конфиденциальности", "Privacy policy", "Política de privacidad"};
inline const Localized kPolicyBody{
    "Игра работает без интернета и не собирает личные данные. Настройки (язык, рекорды) "
    "хранятся только на этом устройстве. Рекламный сервис может показывать объявления; "
    "мы не передаём ему ничего о вас.",
    "The game works offline and collects no personal data. Your settings (language, records) "
    "are kept on this device only. The advertising service may show ads; we share nothing "
    "about you with it.",
    "El juego funciona sin conexión y no recoge datos personales. Tus ajustes (idioma, récords) "
    "se guardan solo en este dispositivo. El servicio de anuncios puede mostrar publicidad; "
    "no le damos ningún dato tuyo."};
inline const Localized kClose{"Закрыть", "Close", "Cerrar"};
inline const Localized kLinksTitle{"Мы в сети", "Find us", "Síguenos"};

// The modes panel, in reading order: handler name, icon, label.
struct ModeEntry {
    const char* handler;
    const char* icon;
    Localized label;
};
inline const ModeEntry kModes[] = {
    {"TestMode", "quiz", {"Викторина", "Quiz", "Preguntas"}},
    {"CustomizationMode", "dresser", {"Гардероб", "Dresser", "Vestidor"}},
    {"MiniGamesMode", "chores", {"Задания", "Chores", "Tareas"}},
    {"PuzzleMode", "puzzle", {"Пазл", "Puzzle", "Puzle"}},
    {"MapSelectPanelOpen", "map", {"Найди\nкомнату", "Find the\nroom", "Busca\nla sala"}},
    {"MapFreeSelectPanelOpen", "free", {"Свободный\nполёт", "Free\nroam", "Paseo\nlibre"}},
    {"MapImposterSelectPanelOpen", "imposter", {"Предатель", "Imposter", "Impostor"}},
    {"AnimationMode", "animation", {"Анимации", "Animations", "Animaciones"}},
    {"RunnerMode", "runner", {"Бегун", "Runner", "Carrera"}},
    {"ThreeMatchMode", "match3", {"Три в ряд", "Match\nthree", "Tres en\nfila"}},
    {"ZigZagMode", "tunnel", {"Туннель", "Tunnel", "Túnel"}},
};

// The map-select panel: handler, label.
struct MapEntry {
    const char* handler;
    Localized label;
};
inline const MapEntry kMaps[] = {
    {"HalvaneMode", {"Халвейн", "Halvane", "Halvane"}},
    {"OstrelMode", {"Острел", "Ostrel", "Ostrel"}},
    {"QuarnMode", {"Кварн", "Quarn", "Quarn"}},
    {"AirshipMode", {"Дирижабль", "The Airship", "El Dirigible"}},
};

}  // namespace app::menu_text
