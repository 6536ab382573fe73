/*
 * Reads the stored language id and fills it in on first start. English is written first, so any
 * other device language keeps it; until then an empty id picks Russian texts.
 */
#include "app/localization.h"

#include "platform/prefs/prefs.h"
#include "platform/system/system.h"

namespace app {

std::string storedLanguage() { return pf::Prefs::getString(keys::kLocalization); }

void applyFirstStartRule() {
    if (!storedLanguage().empty()) return;
    pf::Prefs::setString(keys::kLocalization, kEnglish);
    std::string device = pf::sys::deviceLanguage();
    if (device == "ru") pf::Prefs::setString(keys::kLocalization, kRussian);
    if (device == "en") pf::Prefs::setString(keys::kLocalization, kEnglish);
    if (device == "es") pf::Prefs::setString(keys::kLocalization, kSpanish);
}

}  // namespace app
