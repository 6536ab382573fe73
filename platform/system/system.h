#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace pf::sys {

// The device's language as a lowercase two-letter code ("ru", "en", "es", "de", ...), ""
// when the platform does not say. An override (command line, tests) wins over the device.
std::string deviceLanguage();
void setDeviceLanguageOverride(const std::string& code);
void clearDeviceLanguageOverride();

// Opens an http(s) link in the platform's browser or store app, and records a "url" event.
// Anything else (file:, javascript:, a bare word) is refused with a warning: links come
// from a data file and must never reach something that runs programs. Returns whether the
// link was accepted.
bool openURL(const std::string& url);
// Headless runs only record links, never open them.
void setRecordOnlyUrls(bool recordOnly);
bool isWebUrl(const std::string& url);

// Installing the game as an app on the device, where the platform offers it now (a
// browser that made its install offer and has not installed the game yet); never on a
// desktop. requestInstall() opens the platform's own install dialog.
bool installOffered();
void requestInstall();

// The game's settings: assets/settings.json, read once, laid over built-in defaults, so a
// missing or damaged file still leaves every setting with a value.
const nlohmann::json& settings();
// A string setting by dotted path ("links.youtube"); `fallback` when absent or not a string.
std::string setting(const std::string& key, const std::string& fallback = "");
double settingNumber(const std::string& key, double fallback);
// Reads the settings again from another file (tests; "" for the shipped one).
void reloadSettings(const std::string& path = "");
nlohmann::json defaultSettings();

// The folder for the player's data (preferences), created if missing.
std::string defaultPrefDir();
// The user's cache folder for the game (things it can always make again).
std::string defaultCacheDir();

}  // namespace pf::sys
