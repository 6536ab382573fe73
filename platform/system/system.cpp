#include "platform/system/system.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/core/events.h"
#include "platform/core/log.h"

namespace pf::sys {

namespace {
std::optional<std::string> g_languageOverride;
bool g_recordOnly = false;

// "pt_BR", "ES", "ru-RU" → "pt", "es", "ru"; anything not starting with two letters → "".
std::string normalizeLanguage(const std::string& code) {
    if (code.size() < 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isalpha(static_cast<unsigned char>(code[1])))
        return "";
    if (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2]))) {
        // Three-letter codes and words ("C", "POSIX", "english") are not ISO 639-1.
        return "";
    }
    std::string out = code.substr(0, 2);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string deviceLanguage() {
    if (g_languageOverride) return *g_languageOverride;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string code;
    if (locales[0].language) code = normalizeLanguage(locales[0].language);
    SDL_free(locales);
    return code;
}

void setDeviceLanguageOverride(const std::string& code) { g_languageOverride = normalizeLanguage(code); }
void clearDeviceLanguageOverride() { g_languageOverride.reset(); }

bool isWebUrl(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t prefix = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    if (prefix == 0 || url.size() <= prefix) return false;
    // Control characters or spaces have no place in a link and could confuse an opener.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool openURL(const std::string& url) {
    if (!isWebUrl(url)) {
        log::warning("openURL: refused '" + url + "': only http and https links are opened");
        return false;
    }
    events::record("url", {{"url", url}});
    if (g_recordOnly) {
        log::info("openURL (recorded only): " + url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page (no window.opener), from a link
    // the way the page itself would open one.
    EM_ASM(
        {
            var a = document.createElement('a');
            a.href = UTF8ToString($0);
            a.target = '_blank';
            a.rel = 'noopener noreferrer';
            document.body.appendChild(a);
            a.click();
            a.remove();
        },
        url.c_str());
#else
    if (SDL_OpenURL(url.c_str()) != 0) log::warning("openURL: " + url + ": " + SDL_GetError());
#endif
    return true;
}

void setRecordOnlyUrls(bool recordOnly) { g_recordOnly = recordOnly; }

#ifdef __EMSCRIPTEN__
// tools/web/web_library.js
extern "C" int crew_web_install_offered();
extern "C" void crew_web_install();
bool installOffered() { return crew_web_install_offered() != 0; }
void requestInstall() {
    events::record("install", nlohmann::json::object());
    crew_web_install();
}
#else
bool installOffered() { return false; }
void requestInstall() {}
#endif

std::string defaultPrefDir() {
    static std::string dir = [] {
        char* p = SDL_GetPrefPath("CrewArcade", "CrewArcade");
        if (!p) {
            log::warning(std::string("no user data folder (") + SDL_GetError() + "); keeping preferences in ./prefs");
            return std::string("prefs");
        }
        std::string s = p;
        SDL_free(p);
        return s;
    }();
    return dir;
}

std::string defaultCacheDir() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The desktop's own place for caches, so clearing it is the user's usual chore.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/crew-arcade";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/crew-arcade";
#endif
    const std::string data = defaultPrefDir();
    if (data == "prefs") return "cache";
    return data + "cache";
}

}  // namespace pf::sys
