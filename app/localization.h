#pragma once
#include <optional>
#include <string>

namespace app {

// The three language ids; also the option texts of the menu's language drop-down, in order.
inline const std::string kRussian = "РУССКИЙ";
inline const std::string kEnglish = "ENGLISH";
inline const std::string kSpanish = "ESPAÑOL";

// Preference keys of the whole game.
namespace keys {
inline const std::string kLocalization = "LOCALIZATION_KEY";
inline const std::string kFreeRun = "FreeRun";
inline const std::string kAds = "ADS";
inline const std::string kHandCursor = "HandCursor";
inline const std::string kRunnerBest = "HG";
}  // namespace keys

// The stored language id ("" when absent).
std::string storedLanguage();

// The text choice every screen uses: an id equal to "РУССКИЙ" or empty picks the Russian
// variant, "ENGLISH" the English, "ESPAÑOL" the Spanish; any other id picks nothing (the
// caller keeps what it had).
template <class T>
std::optional<T> choose(const std::string& id, const T& ru, const T& en, const T& es) {
    std::optional<T> out;
    if (id == kRussian || id.empty()) out = ru;
    if (id == kEnglish) out = en;
    if (id == kSpanish) out = es;
    return out;
}

// The same with the stored id read now.
template <class T>
std::optional<T> choose(const T& ru, const T& en, const T& es) {
    return choose(storedLanguage(), ru, en, es);
}
inline std::optional<std::string> chooseText(const char* ru, const char* en, const char* es) {
    return choose<std::string>(ru, en, es);
}

// Sets `target` to the chosen variant, or leaves it as it was.
template <class T>
void applyChoice(T& target, const T& ru, const T& en, const T& es) {
    if (auto v = choose(ru, en, es)) target = *v;
}

// First start: an empty id becomes "ENGLISH", then the device language's id when it is
// Russian, English or Spanish. A stored id is never changed.
void applyFirstStartRule();

}  // namespace app
