// The app in a browser page (the web build only): the frame callback, the page's
// visibility, the back gesture, sound unlocking, and preferences kept in the browser's
// storage. The page-side halves of these live in tools/web/web_library.js.
#ifdef __EMSCRIPTEN__
#include "platform/backend/web_host.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "platform/backend/app.h"
#include "platform/backend/dump.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/system/system.h"
#include "platform/ui/canvas.h"

// Implemented in tools/web/web_library.js.
extern "C" {
void crew_web_mount_prefs(const char* dir);
void crew_web_sync_prefs();
void crew_web_install_page_hooks();
void crew_web_audio_running(int running);
void crew_web_first_frame(double secondsSinceStart);
void crew_web_leave();
void crew_web_stopped(int code);
}

namespace pf::web {

namespace {

std::unique_ptr<App> g_app;
bool g_running = false;
bool g_paused = false;
bool g_shownFirst = false;
bool g_stopped = false;  // the start failed
std::string g_dump;
long g_logicFrames = 0;  // frames the game ran, and those that drew a new picture
long g_drawnFrames = 0;
double g_lastFrameMs = 0;

// The browser calls every display frame (60 a second or more). At rest (the picture has
// not changed for a while) the game runs 20 frames a second, as the desktop loop does: the
// frames between are skipped unless input or a window change is waiting. Sound plays on
// the browser's own audio callback, so it does not wait for frames.
constexpr double kRestingFrameMs = 1000.0 / 20;

bool skipAtRest() {
    if (!g_app->atRest()) return false;
    double now = emscripten_get_now();
    if (now - g_lastFrameMs < kRestingFrameMs - 2 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    return false;
}

void tick(void*) {
    if (!g_running) return;
    if (skipAtRest()) return;
    g_lastFrameMs = emscripten_get_now();
    bool more = g_app->frame();
    ++g_logicFrames;
    if (g_app->drewLastFrame()) ++g_drawnFrames;
    if (Engine* e = Engine::current(); e && e->quitRequested()) {
        // The menu's back: a page cannot close itself, so it goes back to where the player
        // came from, and plays on if there is nowhere to go.
        Prefs::save();
        e->cancelQuit();
        crew_web_leave();
        more = true;
    }
    if (!more) {
        g_running = false;
        int code = g_app->finish();
        emscripten_cancel_main_loop();
        log::info("the game loop ended with code " + std::to_string(code));
        crew_web_stopped(code);
        return;
    }
    if (!g_shownFirst && g_app->secondsToFirstFrame() > 0) {
        g_shownFirst = true;
        crew_web_first_frame(g_app->secondsToFirstFrame());
    }
}

}  // namespace

int runInPage(std::unique_ptr<App> app, const std::string& prefsDir) {
    g_app = std::move(app);
    // Every write of the preference file goes on to the browser's storage.
    Prefs::setAfterSave([] { crew_web_sync_prefs(); });
    // The stored preferences load from the browser's storage on its own time: the window,
    // its renderer and the fonts start meanwhile, as none of them reads a preference.
    crew_web_mount_prefs(prefsDir.c_str());              // continues in crew_web_prefs_loaded
    if (!g_running && !g_stopped) g_app->startWindow();  // a failure: start() returns it
    return 0;
}

}  // namespace pf::web

using namespace pf;
using namespace pf::web;

extern "C" {

// The stored preferences are in the file system now: start the game.
EMSCRIPTEN_KEEPALIVE void crew_web_prefs_loaded() {
    if (!g_app || g_running || g_stopped) return;
    int code = g_app->start();
    if (code >= 0) {
        g_stopped = true;
        log::error("the game did not start (code " + std::to_string(code) + ")");
        crew_web_stopped(code);
        return;
    }
    // A damaged file moved aside at start is a change to the stored folder as well.
    crew_web_sync_prefs();
    crew_web_install_page_hooks();
    g_running = true;
    emscripten_set_main_loop_arg(tick, nullptr, 0, false);
    if (g_paused) g_app->setPaused(true);
    // The first frame is drawn now instead of at the browser's next frame callback: the
    // browser shows it at its next frame, one frame sooner.
    else tick(nullptr);
}

// The page went out of sight (another tab, the home screen, the phone locked) or came back.
EMSCRIPTEN_KEEPALIVE void crew_web_visibility(int hidden) {
    g_paused = hidden != 0;
    if (!g_running) return;
    g_app->setPaused(g_paused);  // saves the preferences when hiding
    crew_web_audio_running(!g_paused);
}

// The browser's back gesture or button: the game's Back key, as on a phone.
EMSCRIPTEN_KEEPALIVE void crew_web_back() {
    if (!g_running) return;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = SDLK_AC_BACK;
        ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&ev);
    }
}

// Frames run and frames drawn since the page started (tests and figures).
EMSCRIPTEN_KEEPALIVE double crew_web_logic_frames() { return static_cast<double>(g_logicFrames); }
EMSCRIPTEN_KEEPALIVE double crew_web_drawn_frames() { return static_cast<double>(g_drawnFrames); }

// The game's language as a two-letter code, for the page's own texts (the update prompt,
// the storage notice, the "turn your phone" screen): the stored choice, else the device's.
EMSCRIPTEN_KEEPALIVE const char* crew_web_language() {
    static std::string code;
    std::string id = g_running ? Prefs::getString("LOCALIZATION_KEY") : "";
    if (id == "РУССКИЙ") code = "ru";
    else if (id == "ENGLISH") code = "en";
    else if (id == "ESPAÑOL") code = "es";
    else code = sys::deviceLanguage();
    return code.c_str();
}

// The current frame as the headless dump describes it, plus the reference layout's scale
// on this screen, so a page test can aim at objects by name.
EMSCRIPTEN_KEEPALIVE const char* crew_web_dump() {
    Engine* e = Engine::current();
    if (!g_running || !e) return "";
    nlohmann::json j = dumpFrame(*e);
    Vec2 screen = ui::screenSize();
    j["screen"] = {{"width", screen.x}, {"height", screen.y}, {"referenceScale", ui::referenceScale()}};
    g_dump = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return g_dump.c_str();
}

}  // extern "C"
#endif
