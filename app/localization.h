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

// The language choice every screen uses: an id equal to "РУССКИЙ" or empty picks the Russian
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

// A text in the three languages: what every table of texts holds.
struct Localized {
    std::string ru;
    std::string en;
    std::string es;

    bool empty() const { return ru.empty() && en.empty() && es.empty(); }
    // The variant for `language` (a stored id), or nothing for an unknown id.
    std::optional<std::string> choose(const std::string& language) const { return app::choose(language, ru, en, es); }
    std::optional<std::string> choose() const { return choose(storedLanguage()); }
    // Sets `target` to the variant for `language`, or leaves it as it was.
    void apply(std::string& target, const std::string& language) const {
        if (auto v = choose(language)) target = *v;
    }
    void apply(std::string& target) const { apply(target, storedLanguage()); }
};

// First start: an empty id becomes "ENGLISH", then the device language's id when it is
// Russian, English or Spanish. A stored id is never changed.
void applyFirstStartRule();

}  // namespace app
