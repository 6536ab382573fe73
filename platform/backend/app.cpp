#include "platform/backend/app.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#endif
#include <SDL_ttf.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#include "platform/ads/ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/dump.h"
#include "platform/backend/frame_pacing.h"
#include "platform/backend/frame_signature.h"
#include "platform/backend/recorder.h"
#include "platform/backend/script_player.h"
#include "platform/backend/soak.h"
#include "platform/backend/stop_signal.h"
#include "platform/core/assets.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/startup_profile.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/system/system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/web_host.h"
#endif

namespace pf {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::optional<Key> keyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        default: return std::nullopt;
    }
}

#ifndef __EMSCRIPTEN__
// SDL_image writes the PNG files, loaded the first time one is wanted: a game that takes no
// screenshot (every player's) never maps its image codecs.
struct PngWriter {
    using SavePng = int (*)(SDL_Surface*, const char*);
    using Quit = void (*)();
    void* library = nullptr;
    SavePng save = nullptr;
    Quit quit = nullptr;
    bool tried = false;

    SavePng get() {
        if (tried) return save;
        tried = true;
        const char* names[] = {
#if defined(_WIN32)
            "SDL2_image.dll",
#elif defined(__APPLE__)
            "libSDL2_image-2.0.0.dylib",
            "libSDL2_image.dylib",
#else
            "libSDL2_image-2.0.so.0",
            "libSDL2_image.so",
#endif
        };
        for (const char* name : names)
            if ((library = SDL_LoadObject(name))) break;
        if (library) {
            save = reinterpret_cast<SavePng>(SDL_LoadFunction(library, "IMG_SavePNG"));
            quit = reinterpret_cast<Quit>(SDL_LoadFunction(library, "IMG_Quit"));
        }
        if (!save) log::error(std::string("screenshot: cannot load SDL_image to write PNG files: ") + SDL_GetError());
        return save;
    }
    ~PngWriter() {
        if (quit) quit();
        if (library) SDL_UnloadObject(library);
    }
};
PngWriter g_png;
#endif

bool savePng(const Image& img, const std::string& path) {
#ifdef __EMSCRIPTEN__
    // The browser takes its own screenshots; the page has no files to write them to.
    (void)img;
    (void)path;
    return false;
#else
    auto save = g_png.get();
    if (!save) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.pixels.data()), img.width, img.height,
                                                        32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = save(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
#endif
}

bool hasGpu() {
#ifdef __linux__
    return access("/dev/dri", F_OK) == 0;
#else
    return true;
#endif
}

}  // namespace

struct App::Impl {
    Options opt;
    std::function<void(Engine&)> registerScenes;
    Clock::time_point created = Clock::now();
    std::optional<int> windowCode;  // startWindow()'s result once it ran

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless screen
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    RenderSystem* renderSystem = nullptr;
    UISystem* uiSystem = nullptr;
    AudioSystem* audio = nullptr;

    ScriptPlayer script;
    std::unique_ptr<Soak> soak;
    std::unique_ptr<InputRecorder> recorder;
    uint64_t seed = 0;
    std::mt19937_64 jitter;
    bool paused = false;
    bool quit = false;
    bool forceRedraw = true;     // the window lost its picture (exposed, resized, reset)
    uint64_t lastSignature = 0;  // of the last picture presented
    bool drewThisFrame = false;
    FramePacing pacing;      // frame lengths, slower at rest
    Clock::time_point last;  // start of the previous frame
    long frames = 0;
    bool first = true;
    int exitCode = 0;
    bool sdlStarted = false;
    bool ttfStarted = false;

    ~Impl() {
        engine.reset();  // scenes first: components may still reach the systems
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (ttfStarted) TTF_Quit();
        if (sdlStarted) SDL_Quit();
    }

    bool initVideo() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is not also a mouse click
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a click is not also a touch
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (opt.headless) {
            if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
                log::error(std::string("SDL_Init failed: ") + SDL_GetError());
                return false;
            }
            sdlStarted = true;
            surface = SDL_CreateRGBSurfaceWithFormat(0, opt.width, opt.height, 32, SDL_PIXELFORMAT_RGBA32);
            startup::mark("SDL (no window)");
            sdlRenderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        } else {
            const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
            if (!hasGpu() && !driver) {
                // Without a GPU the GL path runs on a CPU rasterizer that costs far more
                // than SDL's own software renderer.
                SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
                driver = "software";
            }
            // The software renderer draws into the window's own surface; without this the
            // surface goes through OpenGL (its whole driver loaded). The environment's own
            // SDL_FRAMEBUFFER_ACCELERATION still wins over this hint.
            if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            bool started;
            {
                // On a desktop the video start opens the input method, which reads the
                // locale's whole compose table (thousands of lines: half the video start-up)
                // for composing typed text. The game takes no typed text: the video starts
                // under the plain C locale, put back at once so nothing started later (a
                // browser for a link) inherits it.
#ifndef _WIN32
                const char* had = std::getenv("LC_ALL");
                const std::string previous = had ? had : "";
                setenv("LC_ALL", "C", 1);
#endif
                started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
#ifndef _WIN32
                if (had) setenv("LC_ALL", previous.c_str(), 1);
                else unsetenv("LC_ALL");
#endif
            }
            if (!started) {
                log::error(std::string("SDL_Init failed: ") + SDL_GetError());
                return false;
            }
            sdlStarted = true;
            startup::mark("SDL video");
            int w = opt.width, h = opt.height;
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 0.92) {
                double k = usable.h * 0.92 / h;  // keep the portrait shape on a smaller display
                w = static_cast<int>(w * k);
                h = static_cast<int>(h * k);
            }
            window = SDL_CreateWindow("Crew Arcade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window) {
                log::error(std::string("cannot open a window: ") + SDL_GetError());
                return false;
            }
            startup::mark("window");
#ifdef __EMSCRIPTEN__
            // The browser's frame callback already runs at the display rate.
            sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
#else
            sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
#endif
            if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, 0);
        }
        startup::mark("renderer");
        if (!sdlRenderer) {
            log::error(std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);
        if (TTF_Init() != 0) {
            log::error(std::string("TTF_Init failed: ") + TTF_GetError());
            return false;
        }
        ttfStarted = true;
        // Without its font the game cannot show a single word: say which file and stop.
        for (const char* name : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
            std::string path = assetPath(name);
            TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
            if (!probe) {
                std::fprintf(stderr, "crew-arcade: cannot use the font %s: %s\n", path.c_str(), TTF_GetError());
                return false;
            }
            TTF_CloseFont(probe);
        }
        renderer = std::make_unique<Renderer>(sdlRenderer);
        startup::mark("font engine");
        return true;
    }

    void setUpEngine() {
        engine = std::make_unique<Engine>();
        seed = opt.seed ? *opt.seed : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
        Random::seed(seed);
        jitter.seed(seed ^ 0x9e3779b97f4a7c15ull);
        if (opt.deviceLang) sys::setDeviceLanguageOverride(*opt.deviceLang);
        sys::setRecordOnlyUrls(opt.headless);
        Prefs::open(opt.prefsDir.empty() ? sys::defaultPrefDir() : opt.prefsDir);
        disk_cache::open(opt.cacheDir ? *opt.cacheDir : opt.headless ? std::string() : sys::defaultCacheDir());
        startup::mark("preferences");

        engine->addSystem(std::make_unique<PrefsSystem>());
        // A window's sound device opens once its first picture is on screen (App::frame):
        // in a browser that start is the slowest of all, and nothing sounds before then.
        audio = engine->addSystem(std::make_unique<AudioSystem>(opt.headless, AudioSystem::Open::Later));
        startup::mark("audio device");
        engine->addSystem(std::make_unique<PhysicsSystem>());
        uiSystem = engine->addSystem(std::make_unique<UISystem>());
        auto* adsService = engine->addSystem(std::make_unique<ads::AdsService>());
        if (!opt.ads.empty())
            adsService->setFillMode(opt.ads == "always"  ? ads::FillMode::Always
                                    : opt.ads == "never" ? ads::FillMode::Never
                                                         : ads::FillMode::Alternate);
        renderSystem = engine->addSystem(std::make_unique<RenderSystem>());
        registerScenes(*engine);
        startup::mark("engine systems");
    }

    void writeOutput(const ScriptCommand& c) {
        if (c.kind == ScriptCommand::Kind::Screenshot) writeScreenshot(c.text);
        else writeDump(c.text);
    }
    void writeScreenshot(const std::string& path) {
        Image img = renderer->readPixels();
        if (img.empty() || !savePng(img, path)) log::error("cannot write screenshot " + path);
    }
    void writeDump(const std::string& path) {
        std::ofstream f(path, std::ios::binary);
        if (!f) {
            log::error("cannot write dump " + path);
            return;
        }
        f << dumpFrame(*engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }

    void pumpEvents() {
        SDL_Event ev;
        int winW = 1, winH = 1, outW = 1, outH = 1;
        if (window) {
            SDL_GetWindowSize(window, &winW, &winH);
            SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
        }
        // Window coordinates to output pixels (HiDPI).
        auto toOut = [&](float x, float y) { return Vec2{x * outW / std::max(1, winW), y * outH / std::max(1, winH)}; };
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: quit = true; break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND: setPaused(true); break;
                case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        ev.window.event == SDL_WINDOWEVENT_RESTORED)
                        forceRedraw = true;
#ifndef __EMSCRIPTEN__
                    // In the browser the page's visibility pauses the game, as it happens
                    // (these events only arrive with the next frame, after the page is back).
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN)
                        setPaused(true);
                    else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
                        setPaused(false);
#endif
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    renderer->deviceReset();
                    forceRedraw = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                        Input::pointerDown(0, toOut(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                        Input::pointerUp(0, toOut(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which != SDL_TOUCH_MOUSEID) Input::pointerMove(0, toOut(ev.motion.x, ev.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    Vec2 p{ev.tfinger.x * outW, ev.tfinger.y * outH};
                    int id = fingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                    if (id < 0) break;
                    if (ev.type == SDL_FINGERDOWN) Input::pointerDown(id, p);
                    else if (ev.type == SDL_FINGERMOTION) Input::pointerMove(id, p);
                    else {
                        Input::pointerUp(id, p);
                        releaseFinger(ev.tfinger.fingerId);
                    }
                    break;
                }
                case SDL_KEYDOWN:
                    if (!ev.key.repeat)
                        if (auto k = keyFromSdl(ev.key.keysym.sym)) Input::keyDown(*k);
                    break;
                case SDL_KEYUP:
                    if (auto k = keyFromSdl(ev.key.keysym.sym)) Input::keyUp(*k);
                    break;
                default: break;
            }
        }
    }

    // Fingers map to small pointer ids (0 = first finger) for as long as they are down.
    std::vector<SDL_FingerID> fingers;
    int fingerSlot(SDL_FingerID f, bool allocate) {
        for (size_t i = 0; i < fingers.size(); ++i)
            if (fingers[i] == f) return static_cast<int>(i);
        if (!allocate) return -1;
        for (size_t i = 0; i < fingers.size(); ++i)
            if (fingers[i] == -1) {
                fingers[i] = f;
                return static_cast<int>(i);
            }
        fingers.push_back(f);
        return static_cast<int>(fingers.size() - 1);
    }
    void releaseFinger(SDL_FingerID f) {
        for (auto& x : fingers)
            if (x == f) x = -1;
    }

    void setPaused(bool p) {
        if (paused == p) return;
        paused = p;
        if (p) {
            audio->pauseAll();
            Prefs::save();
            log::info("paused (in the background)");
        } else {
            audio->resumeAll();
            last = Clock::now();  // the time away is not game time
            log::info("resumed");
        }
    }

    void draw() {
        renderer->clear(Color::black());
        renderSystem->render(*renderer);
        uiSystem->render(*renderer);
    }
};

App::App(Options options, std::function<void(Engine&)> registerScenes) : m(std::make_unique<Impl>()) {
    m->opt = std::move(options);
    m->registerScenes = std::move(registerScenes);
    startup::begin(m->opt.profileStartup);
}

App::~App() = default;

int App::run() {
    int code = start();
    if (code >= 0) return code;
    while (frame()) {}
    return finish();
}

int App::startWindow() {
    Impl& a = *m;
    if (a.windowCode) return *a.windowCode;
    if (!a.script.load(a.opt.scriptPath)) a.windowCode = 2;
    else if (!a.initVideo()) a.windowCode = 1;
    else a.windowCode = -1;
    return *a.windowCode;
}

int App::start() {
    Impl& a = *m;
    if (int code = startWindow(); code >= 0) return code;
    if (a.opt.headless) stop_signal::install();  // a window gets them as its quit event
    a.setUpEngine();
    if (!a.opt.recordPath.empty()) {  // before the first scene, which may offer to save it
        a.recorder = std::make_unique<InputRecorder>();
        if (!a.recorder->open(a.opt.recordPath, a.seed, a.renderer->width(), a.renderer->height(), a.opt.startScene)) {
            std::fprintf(stderr, "crew-arcade: cannot write the recording '%s'\n", a.opt.recordPath.c_str());
            return 2;
        }
    }
    if (!a.engine->loadSceneNow(a.opt.startScene)) {
        std::fprintf(stderr, "crew-arcade: no scene with index %d\n", a.opt.startScene);
        return 2;
    }
    startup::mark("scene build");

    if (a.opt.soakSeconds) {
        a.soak = std::make_unique<Soak>(a.opt.seed.value_or(1), a.opt.startScene);
        a.opt.seconds = *a.opt.soakSeconds;
    }
    a.last = Clock::now();
    return -1;
}

bool App::frame() {
    Impl& a = *m;
    Engine& e = *a.engine;
    const double headlessDt = 1.0 / a.opt.fps;
    if (a.opt.headless && stop_signal::requested()) a.quit = true;
    if (a.quit || e.quitRequested()) return false;
    if (!a.first && a.audio->devicePending()) a.audio->openDevice();
    Input::beginFrame();
    if (!a.opt.headless) {
        a.pumpEvents();
        if (a.paused) {
#ifndef __EMSCRIPTEN__
            SDL_WaitEventTimeout(nullptr, 250);
#endif
            a.last = Clock::now();  // the pause does not count as game time
            return true;
        }
    }
    double dt;
    if (std::optional<double> step = a.script.nextFrameStep()) {
        // Played back frame for frame, each as long as the recorded one was.
        dt = static_cast<float>(*step);
        if (!a.opt.headless) a.last = Clock::now();
    } else if (a.opt.headless) {
        dt = a.opt.jitter ? unevenFrameLength(a.jitter, headlessDt) : headlessDt;
    } else {
        auto now = Clock::now();
        dt = std::chrono::duration<double>(now - a.last).count();
        a.last = now;
        if (a.first) dt = FramePacing::kTargetDt;
    }
    double frameEnd = e.time().unscaledTime + dt;
    if (a.soak) {
        a.soak->topUp(a.script.commands(), a.script.next(), frameEnd, e);
        a.script.next() = 0;
    }
    if (!a.script.feed(frameEnd, e)) {
        a.exitCode = 2;
        return false;
    }
    if (a.recorder) a.recorder->beforeFrame();
    e.frame(static_cast<float>(dt));
    if (a.recorder) a.recorder->afterFrame(e.time().unscaledTime, static_cast<float>(dt));
    if (a.first) startup::mark("first frame update");
    if (!a.soak && e.quitRequested() && a.script.stayDue(e.time().unscaledTime)) e.cancelQuit();
    if (a.soak) {
        if (e.quitRequested()) {
            a.soak->quitIgnored();
            e.cancelQuit();
            if (a.recorder) a.recorder->stay(e.time().unscaledTime);
        }
        bool loading = e.pendingSceneLoad().has_value();
        a.soak->steer(e.time().unscaledTime, e);
        if (a.recorder && !loading && e.pendingSceneLoad()) a.recorder->sceneLoad(*e.pendingSceneLoad());
        std::string line = a.soak->report(e.time().unscaledTime, e);
        if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
    }
    ++a.frames;
    // A recording played back ends where it ended, unless told to run on.
    bool stepsDone = a.script.framesDone() && !a.opt.frames && !a.opt.seconds;
    bool lastFrame = stepsDone || (a.opt.frames && a.frames >= *a.opt.frames) ||
                     (a.opt.seconds && e.time().unscaledTime + 1e-9 >= *a.opt.seconds) || a.quit || e.quitRequested();
    bool pictureAsked = a.script.screenshotDue(e.time().unscaledTime) || (lastFrame && !a.opt.screenshotPath.empty());
    if (a.opt.headless) {
        // Headless frames are drawn only when a picture is asked for: nothing else looks.
        if (a.first || pictureAsked || a.opt.drawEveryFrame) a.draw();
    } else {
        // A window at rest shows the same picture: keep it instead of drawing it again.
        uint64_t sig = frameSignature(e);
        const double now = e.time().unscaledTime;
        a.pacing.rest().frame(now, inputActiveThisFrame());
        a.drewThisFrame = a.forceRedraw || pictureAsked || (sig != a.lastSignature && a.pacing.rest().mayDraw(now));
        if (a.drewThisFrame) {
            auto t0 = Clock::now();
            a.draw();
            SDL_RenderPresent(a.sdlRenderer);
            a.lastSignature = sig;
            a.forceRedraw = false;
            a.pacing.rest().drawn(now, std::chrono::duration<double>(Clock::now() - t0).count());
        }
    }
    const bool firstFrame = a.first;
    if (a.first) {
        m_firstFrameSeconds = secondsSince(a.created);
        char line[64];
        std::snprintf(line, sizeof line, "first paint %.1f ms", m_firstFrameSeconds * 1000);
        log::info(line);
        if (startup::enabled()) {
            startup::mark("first frame drawn and presented");
            std::fputs(startup::report().c_str(), stderr);
        }
        a.first = false;
    }
    // Pictures and music made so far go to the disk cache once the frame is on screen (a
    // browser shows a frame only when its callback has returned: the first one goes first).
    if (disk_cache::pendingCount() && !firstFrame) disk_cache::flush();
    a.script.outputsDue(e.time().unscaledTime, [&](const ScriptCommand& c) { a.writeOutput(c); });
    if (lastFrame) return false;
    if (!a.opt.headless) a.pacing.frameEnded(a.drewThisFrame);
#ifndef __EMSCRIPTEN__
    // The browser paces frames itself.
    if (!a.opt.headless) a.pacing.waitRest(e.time().unscaledTime, secondsSince(a.last));
#endif
    return true;
}

bool App::atRest() const { return m->pacing.atRest(); }
bool App::drewLastFrame() const { return m->drewThisFrame; }

void App::setPaused(bool paused) {
    if (m->engine) m->setPaused(paused);
}

int App::finish() {
    Impl& a = *m;
    if (a.soak) std::fprintf(stderr, "%s\n", a.soak->summary(a.engine->time().unscaledTime, *a.engine).c_str());
    if (!a.opt.screenshotPath.empty()) a.writeScreenshot(a.opt.screenshotPath);
    if (!a.opt.dumpPath.empty()) a.writeDump(a.opt.dumpPath);
    if (a.recorder) a.recorder->flush();
    disk_cache::flush();
    Prefs::save();
    return a.exitCode;
}

int runApp(int argc, char** argv, std::function<void(Engine&)> registerScenes) {
    Options opt;
    std::string err;
    if (!parseOptions(argc, argv, opt, err)) {
        std::fprintf(stderr, "crew-arcade: %s\n%s", err.c_str(), usageText());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page calls each frame and the app outlives main(); preferences live in the
    // browser's storage.
    if (opt.prefsDir.empty()) opt.prefsDir = web::kPrefsDir;
    // Only the preference folder is kept in the browser's storage: a picture cache in the
    // page's memory-only files would hold a second copy of every picture and be gone at
    // the next visit.
    if (!opt.cacheDir) opt.cacheDir = std::string();
    std::string prefsDir = opt.prefsDir;
    return web::runInPage(std::make_unique<App>(std::move(opt), std::move(registerScenes)), prefsDir);
#else
    App app(std::move(opt), std::move(registerScenes));
    return app.run();
#endif
}

}  // namespace pf
