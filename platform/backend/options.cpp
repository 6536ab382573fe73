/*
 * Turns the command line into an Options value in one pass from left to right. Each value is
 * checked as it is read, and the first bad argument ends the pass with a message. Options read
 * before that point stay stored, so the caller should not use the result after a false return.
 * When an option is repeated, the last one wins.
 */
#include "platform/backend/options.h"

#include <charconv>
#include <cstring>

namespace pf {

namespace {
// Accepts a number only if it uses up the whole string: "60x" stops at the x and fails, as do an
// empty string and a number too large for T. from_chars takes no leading space or plus sign. Since
// "60x" still writes 60 to out, callers must look at the result first.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}
// stod reports bad or out-of-range text by throwing, which becomes false here. The count n catches
// trailing text: "1.5s" parses 3 of its 4 characters and is refused.
bool parseDouble(const std::string& s, double& out) {
    try {
        size_t n = 0;
        out = std::stod(s, &n);
        return n == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

// Kept by hand alongside the chain in parseOptions, so a new option has to be added in both
// places. The string is a literal, so the caller must not free it.
const char* usageText() {
    return "usage: crew-arcade [options]\n"
           "  --headless            run without a window or sound card (fixed frame time)\n"
           "  --fps N               headless frames per second (default 60)\n"
           "  --scene N             start in scene N instead of 0\n"
           "  --frames N            exit after N frames\n"
           "  --seconds S           exit after S seconds\n"
           "  --seed N              seed the random numbers\n"
           "  --prefs-dir DIR       keep the preferences in DIR\n"
           "  --device-lang CODE    pretend the device language is CODE (ru, en, es, ...)\n"
           "  --script FILE         play the scripted input in FILE\n"
           "  --screenshot PATH     write a PNG of the last frame\n"
           "  --dump PATH           write a JSON description of the last frame\n"
           "  --ads MODE            offline ads fill: always, never or alternate\n"
           "  --size WxH            screen size (default 720x1280)\n"
           "  --cache-dir DIR       keep painted pictures and music in DIR between runs (\"\" for none;\n"
           "                        default: the user's cache folder in a window, none headless)\n"
           "  --profile-startup     print the time and memory of each start-up stage\n"
           "  --soak S              play random input for S seconds (taps, drags, joystick, Back)\n"
           "  --record FILE         write every input the game receives to FILE, as a script that\n"
           "                        plays the game back (--script FILE with the seed and size it names)\n"
           "  --jitter              headless frames of uneven length, as a window's (from the seed)\n"
           "  --help                this text\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it. With
        // "--fps 30" at positions 1 and 2, i becomes 2 here and the loop goes on from 3.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--profile-startup") {
            o.profileStartup = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                error = "--fps needs a whole number from 1 to 1000, not '" + v + "'";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.startScene) || o.startScene < 0) {
                error = "--scene needs a scene index, not '" + v + "'";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            long n = 0;
            if (!parseNumber(v, n) || n < 1) {
                error = "--frames needs a positive whole number, not '" + v + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            // Written as !(s > 0) rather than s <= 0 so that "nan", which stod accepts, is refused
            // too.
            if (!parseDouble(v, s) || !(s > 0)) {
                error = "--seconds needs a positive number, not '" + v + "'";
                return false;
            }
            o.seconds = s;
        } else if (a == "--soak") {
            if (!value(v)) return false;
            double s = 0;
            if (!parseDouble(v, s) || !(s > 0)) {
                error = "--soak needs a positive number of seconds, not '" + v + "'";
                return false;
            }
            o.soakSeconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Being unsigned, the seed may use the full 64-bit range, and from_chars refuses a
            // minus sign instead of wrapping the number.
            uint64_t s = 0;
            if (!parseNumber(v, s)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            o.seed = s;
        } else if (a == "--prefs-dir") {
            if (!value(o.prefsDir)) return false;
        } else if (a == "--cache-dir") {
            if (!value(v)) return false;
            // Going through v sets the optional even for an empty argument, which keeps that case
            // apart from the option not being given.
            o.cacheDir = v;
        } else if (a == "--device-lang") {
            if (!value(v)) return false;
            o.deviceLang = v;
        } else if (a == "--jitter") {
            o.jitter = true;
        } else if (a == "--record") {
            if (!value(o.recordPath)) return false;
            // An empty recordPath is also the default, so accepting one would look the same as not
            // asking for a recording.
            if (o.recordPath.empty()) {
                error = "--record needs a file path";
                return false;
            }
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return false;
        } else if (a == "--dump") {
            if (!value(o.dumpPath)) return false;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v != "always" && v != "never" && v != "alternate") {
                error = "--ads needs always, never or alternate, not '" + v + "'";
                return false;
            }
            o.ads = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first lowercase x: "720x1280" gives "720" and "1280", while
            // "720x1280x2" fails because its second part is not a whole number. Width and height
            // are stored only once both have passed.
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT (64 to 8192), not '" + v + "'";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // Reached with help set as well: --help does not end the parsing, so a bad argument after it
    // still fails.
    return true;
}

}  // namespace pf
