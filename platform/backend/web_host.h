#pragma once
// The browser's side of the app (compiled for the web build only).
#ifdef __EMSCRIPTEN__
#include <memory>
#include <string>

namespace pf {
class App;
}

namespace pf::web {

// Where the preferences live: a folder kept in the browser's persistent storage.
inline constexpr const char* kPrefsDir = "/crew-prefs";

// Loads the stored preferences from the browser's storage, then starts `app` on the page's
// frame callback (no loop of our own: the browser calls every frame, at its display rate).
// Returns at once; the app lives as long as the page.
int runInPage(std::unique_ptr<App> app, const std::string& prefsDir);

}  // namespace pf::web
#endif
