#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/options.h"
#include "platform/backend/script.h"

namespace pf {

class Engine;
class Renderer;

// The game loop around the engine: the window or the headless screen, events to input,
// frames at a steady rate, drawing, the scripted input and the screenshot and dump files.
class App {
public:
    // `registerScenes` fills the engine's scene table before the first scene loads.
    App(Options options, std::function<void(Engine&)> registerScenes);
    ~App();
    // Runs to the end; returns the process exit code (2: bad script or arguments).
    int run();

    // The same loop in steps, for a host that calls each frame itself (the browser's frame
    // callback): start() once (-1 when running, else the exit code), then frame() until it
    // returns false, then finish() for the exit code. run() is exactly these three.
    int start();
    // The part of start() that needs no stored preferences (the script, the window, its
    // renderer and the font engine): a host may run it while the preferences still load.
    // Same return values as start(); start() runs it if the host did not.
    int startWindow();
    bool frame();
    int finish();
    // The host's own lifecycle: the app going to the background (the game, its time and
    // its sound stop, the preferences are saved) and coming back.
    void setPaused(bool paused);

    // The window has shown the same picture for a while (the desktop loop then slows to 20
    // frames a second; the browser host skips frames to match), and whether the last frame
    // drew a new picture.
    bool atRest() const;
    bool drewLastFrame() const;

    // Figures for benchmarks: real time from construction to the first presented frame.
    double secondsToFirstFrame() const { return m_firstFrameSeconds; }

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    double m_firstFrameSeconds = 0;
};

// Entry point used by main(): parses the command line and runs the app.
int runApp(int argc, char** argv, std::function<void(Engine&)> registerScenes);

}  // namespace pf
