#pragma once
#include "app/localization.h"

// The rows of the menu's panels; their contents are in menu_texts.json.
namespace app::menu_text {

// The modes panel, in reading order: handler name, icon, label.
struct ModeEntry {
    const char* handler;
    const char* icon;
    Localized label;
};

// The map-select panel: handler, label.
struct MapEntry {
    const char* handler;
    Localized label;
};

}  // namespace app::menu_text
