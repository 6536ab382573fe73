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
    // Frame, Scene, Stay and Cancel come from recordings (--record): a frame of `duration`
    // seconds; load scene `number`; the game's request to quit turned down (the random
    // player's run goes on); a touch cancelled.
    enum class Kind { Tap, Down, Move, Up, Drag, Key, Joystick, Screenshot, Dump, Frame, Scene, Stay, Cancel };
    int line = 0;
    double time = 0;  // real seconds since start
    Kind kind = Kind::Tap;
    ScriptPoint from;
    ScriptPoint to;        // drag target
    double duration = 0;   // drag
    std::string text;      // key name or output path
    Vec2 axes;             // joystick
    bool release = false;  // joystick: back to the on-screen control
    int pointer = 0;       // down, move, up, cancel: the finger ("finger N"; 0 = mouse or first finger)
    enum class KeyAction { Press, Down, Up } keyAction = KeyAction::Press;  // "key NAME [down|up]"
    int number = 0;                                                         // scene
};

// The first line of a file written by --record. In such a file a last line without its
// line end was cut off (the game stopped while writing it) and is left out.
inline constexpr const char* kRecordingHeader = "# crew-arcade recording";

// Parses a script; on the first bad line returns false with "line N: ..." in `error`.
// Commands come out sorted by time (stable for equal times).
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace pf
