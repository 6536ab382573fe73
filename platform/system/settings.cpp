/*
 * Serves settings from one JSON tree, built on first use by laying a file over built-in defaults.
 * The typed getters walk that tree by dotted key and return the caller's fallback when the key is
 * missing or holds another type. Reloading replaces the whole tree.
 */
#include <optional>

#include "platform/core/assets.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/system/system.h"

namespace pf::sys {

namespace {
std::optional<nlohmann::json> g_settings;

nlohmann::json load(const std::string& path) {
    nlohmann::json merged = defaultSettings();
    std::string text, why;
    if (!files::readRegular(path, text, why)) {
        log::warning("settings: " + path + " " + why + "; using built-in defaults");
        return merged;
    }
    // Passing false turns off parse exceptions; bad text comes back as a discarded value instead.
    auto file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        log::warning("settings: " + path + " is not a JSON object; using built-in defaults");
        return merged;
    }
    // Objects merge key by key, so a file giving only ads.fill keeps the default ads.loadDelay of
    // 0.5. A null in the file removes that key.
    merged.merge_patch(file);
    return merged;
}

// For "ads.loadDelay" the first pass steps into "ads" and the second returns the number's node.
// The pointer refers into the shared tree, so it must not be kept across reloadSettings().
const nlohmann::json* lookup(const std::string& key) {
    const nlohmann::json* node = &settings();
    size_t start = 0;
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Checked before indexing because operator[] on a const object requires the key to exist.
        if (!node->is_object() || !node->contains(part)) return nullptr;
        node = &(*node)[part];
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
    return nullptr;
}
}  // namespace

nlohmann::json defaultSettings() {
    return {
        {"links",
         {{"youtube", "https://video.example.com/@crew-arcade-studio"},
          {"otherGames", "https://apps.example.com/developer/crew-arcade-studio"},
          {"vk", "https://social.example.org/crew.arcade.studio"},
          {"otherApp", "https://apps.example.com/app/crew-arcade-studio.starlane"},
          {"rateApp", "https://apps.example.com/app/crew-arcade-studio.crew-arcade"}}},
        {"ads",
         {{"interstitialUnit", "crew-interstitial-test"},
          {"bannerUnit", "crew-banner-test"},
          {"fill", "always"},
          {"loadDelay", 0.5}}},
    };
}

const nlohmann::json& settings() {
    if (!g_settings) g_settings = load(assetPath("settings.json"));
    return *g_settings;
}

void reloadSettings(const std::string& path) { g_settings = load(path.empty() ? assetPath("settings.json") : path); }

// A number stored under the key also gives the fallback; nothing is converted to text.
std::string setting(const std::string& key, const std::string& fallback) {
    const nlohmann::json* v = lookup(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double settingNumber(const std::string& key, double fallback) {
    const nlohmann::json* v = lookup(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

}  // namespace pf::sys
