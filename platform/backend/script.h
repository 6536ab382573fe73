#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pf {

// A point in a script line: reference-layout coordinates, or an object's name or path
// (resolved when the command runs, to the centre of the object's on-screen rectangle).
struct ScriptPoint {
    std::optional<Vec2> xy;
    std::string target;
};

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Drag, Key, Joystick, Screenshot, Dump };
    int line = 0;
    double time = 0;  // real seconds since start
    Kind kind = Kind::Tap;
    ScriptPoint from;
    ScriptPoint to;      // drag target
    double duration = 0; // drag
    std::string text;    // key name or output path
    Vec2 axes;           // joystick
};

// Parses a script; on the first bad line returns false with "line N: ..." in `error`.
// Commands come out sorted by time (stable for equal times).
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace pf
