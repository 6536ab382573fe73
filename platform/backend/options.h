#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pf {

// The game's command line.
struct Options {
    bool headless = false;
    int fps = 60;  // headless frame rate (fixed frame time 1/fps)
    int startScene = 0;
    std::optional<long> frames;     // exit after this many frames
    std::optional<double> seconds;  // exit after this many real seconds
    std::optional<uint64_t> seed;
    std::string prefsDir;                 // empty: the user's data folder
    std::optional<std::string> cacheDir;  // pictures and music kept between runs; unset: the
                                          // user's cache folder in a window, none headless
    std::optional<std::string> deviceLang;
    std::string scriptPath;
    std::string screenshotPath;  // PNG of the last frame
    std::string dumpPath;        // JSON of the last frame
    std::string ads;             // always | never | alternate; empty: the settings file
    int width = 720;             // headless screen size / initial window size
    int height = 1280;
    std::optional<double> soakSeconds;  // play random input for this long (reliability runs)
    bool help = false;
    bool drawEveryFrame = false;  // headless: draw frames nobody looks at (benchmarks)
    bool profileStartup = false;  // print each start-up stage's time and memory
    std::string recordPath;       // write every input received as a script here
    bool jitter = false;          // headless frames of uneven length, as a window's
};

// Parses argv; on a bad argument returns false with a message naming it.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();

}  // namespace pf
