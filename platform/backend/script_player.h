#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/script.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace pf {

class Engine;

// Plays a script's input into the game as real time passes: taps (pressed and lifted a frame
// apart), presses, moves, lifts, drags spread over their duration, keys and the joystick. A
// recording also carries every frame's length, played one a frame. Screenshots and dumps due
// are handed back after the frame is drawn.
class ScriptPlayer {
public:
    // Reads and checks the script at `path` (nothing to do for an empty path); a message
    // naming the file and line goes to stderr when it cannot be played.
    bool load(const std::string& path);

    // Feeds the input due by real time `now`, before the frame runs; false when a command
    // aims at nothing (the message says which line).
    bool feed(double now, Engine& engine);
    // A recorded "stay" due now: the game's wish to quit this frame is turned down, as the
    // random player that made the recording did.
    bool stayDue(double now);
    bool screenshotDue(double now) const;
    // Screenshots and dumps that are due, after the frame has been drawn.
    void outputsDue(double now, const std::function<void(const ScriptCommand&)>& write);

    // The next recorded frame's length, if the recording has one left.
    std::optional<double> nextFrameStep();
    // A recording whose frames have all been played.
    bool framesDone() const { return !m_frameSteps.empty() && m_nextStep >= m_frameSteps.size(); }

    // The commands still to come, for the random player, which tops them up as it plays.
    std::vector<ScriptCommand>& commands() { return m_script; }
    size_t& next() { return m_next; }

private:
    // Centre of an object's on-screen rectangle, in screen pixels.
    bool resolve(const ScriptPoint& p, int line, Engine& engine, Vec2& screen) const;

    struct Drag {
        Vec2 from, to;
        double start, duration;
    };
    std::string m_path;
    std::vector<ScriptCommand> m_script;
    size_t m_next = 0;
    std::vector<double> m_frameSteps;  // a recording's frame lengths, played one a frame
    size_t m_nextStep = 0;
    std::optional<Drag> m_drag;
    bool m_upNextFrame = false;
    Vec2 m_lastPointer{};
    std::optional<Key> m_keyUpNextFrame;
};

}  // namespace pf
