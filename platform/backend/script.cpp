/*
 * Turns script text into a time-sorted list of commands. Each line loses its comment, is split at
 * whitespace into tokens and is read left to right by an index that the helpers move past what
 * they consume; a token left over at the end is an error. The first bad line ends the parse, and
 * the commands read before it stay in the output unsorted, so callers must go by the return value.
 */
#include "platform/backend/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pf {

namespace {

// The whole token has to be one finite number: "1.5x" stops after 3 of its 4 characters and fails,
// "inf" parses but is refused, and a word makes stod throw. `out` may have changed even when the
// result is false.
bool toDouble(const std::string& s, double& out) {
    try {
        size_t n = 0;
        out = std::stod(s, &n);
        return n == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool isNumber(const std::string& s) {
    double d;
    return toDouble(s, d);
}

// Reads "x y" or "NAME" from tokens[i...]; advances i.
bool readPoint(const std::vector<std::string>& t, size_t& i, ScriptPoint& p, std::string& why) {
    if (i >= t.size()) {
        why = "expected a point (x y) or an object name";
        return false;
    }
    // A numeric first token settles on the coordinate form, so an object whose whole name is a
    // number cannot be aimed at by that name.
    if (isNumber(t[i])) {
        double x = 0, y = 0;
        if (i + 1 >= t.size() || !toDouble(t[i + 1], y)) {
            why = "expected two coordinates, got '" + t[i] + "' alone";
            return false;
        }
        toDouble(t[i], x);
        p.xy = Vec2{static_cast<float>(x), static_cast<float>(y)};
        i += 2;
        return true;
    }
    p.target = t[i++];
    return true;
}

// Keep in step with keyFromName in the script player: a name accepted here but unknown there would
// be skipped without a message.
const char* kKeys[] = {"Back", "Left", "Right", "Up", "Down", "Space", "Enter", "W", "A", "S", "D"};

// "finger N" after a pointer command.
bool readFinger(const std::vector<std::string>& t, size_t& i, int& pointer, std::string& why) {
    if (i >= t.size() || t[i] != "finger") return true;
    double n = -1;
    // Range and wholeness are checked on the double, before the cast, so 2.5 and 16 are refused
    // instead of being cut to fit.
    if (i + 1 >= t.size() || !toDouble(t[i + 1], n) || n < 0 || n > 15 || n != std::floor(n)) {
        why = "finger needs a number from 0 to 15";
        return false;
    }
    pointer = static_cast<int>(n);
    i += 2;
    return true;
}

}  // namespace

bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    out.clear();
    const bool recording = source.rfind(kRecordingHeader, 0) == 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A number cut short can still parse: "1.2 down 30 4" may be the start of "1.2 down 30
        // 400". A script without the recording header has its unterminated last line parsed as
        // usual.
        if (recording && in.eof() && !source.empty() && source.back() != '\n') break;  // cut off mid-line
        // Keeps a carriage return out of the line quoted in error messages; splitting into tokens
        // would skip it anyway.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A '#' cuts the line even inside a word, so object names and file paths in a script can
        // hold neither that sign nor spaces.
        auto hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::istringstream ls(line);
        std::vector<std::string> t;
        for (std::string w; ls >> w;) t.push_back(w);
        if (t.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + " in '" + raw + "'";
            return false;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (!toDouble(t[0], c.time) || c.time < 0) return fail("expected a time in seconds first");
        if (t.size() < 2) return fail("missing command after the time");
        const std::string& cmd = t[1];
        size_t i = 2;
        std::string why;
        if (cmd == "tap" || cmd == "down" || cmd == "move") {
            c.kind = cmd == "tap"    ? ScriptCommand::Kind::Tap
                     : cmd == "down" ? ScriptCommand::Kind::Down
                                     : ScriptCommand::Kind::Move;
            if (!readPoint(t, i, c.from, why)) return fail(why);
            // A tap is played with pointer 0, so "finger" after one is left over and fails below.
            if (cmd != "tap" && !readFinger(t, i, c.pointer, why)) return fail(why);
        } else if (cmd == "up" || cmd == "cancel") {
            c.kind = cmd == "up" ? ScriptCommand::Kind::Up : ScriptCommand::Kind::Cancel;
            // Lifted at a point (recordings); without one, where the pointer last was.
            if (cmd == "up" && i < t.size() && isNumber(t[i]) && !readPoint(t, i, c.from, why)) return fail(why);
            // The point above is tried only for a numeric token, because readPoint would take the
            // word "finger" for an object name.
            if (!readFinger(t, i, c.pointer, why)) return fail(why);
        } else if (cmd == "frame") {
            c.kind = ScriptCommand::Kind::Frame;
            if (i >= t.size() || !toDouble(t[i], c.duration) || c.duration < 0 || c.duration > 10)
                return fail("frame needs its length in seconds (0 to 10)");
            ++i;
        } else if (cmd == "scene") {
            c.kind = ScriptCommand::Kind::Scene;
            double n = -1;
            if (i >= t.size() || !toDouble(t[i], n) || n < 0 || n > 1000 || n != std::floor(n))
                return fail("scene needs a scene index");
            c.number = static_cast<int>(n);
            ++i;
        } else if (cmd == "stay") {
            c.kind = ScriptCommand::Kind::Stay;
        } else if (cmd == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            // Each point takes one or two tokens: in "drag 10 20 Door 0.5" the first uses 10 and
            // 20, the second Door, and 0.5 is left as the duration.
            if (!readPoint(t, i, c.from, why) || !readPoint(t, i, c.to, why)) return fail(why);
            if (i >= t.size() || !toDouble(t[i], c.duration) || c.duration < 0)
                return fail("drag needs a duration in seconds last");
            ++i;
        } else if (cmd == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (i >= t.size()) return fail("key needs a key name");
            c.text = t[i++];
            if (std::find(std::begin(kKeys), std::end(kKeys), c.text) == std::end(kKeys))
                return fail("unknown key '" + c.text + "' (Back, Left, Right, Up, Down, Space, Enter, W, A, S, D)");
            if (i < t.size() && (t[i] == "down" || t[i] == "up"))
                c.keyAction = t[i++] == "down" ? ScriptCommand::KeyAction::Down : ScriptCommand::KeyAction::Up;
        } else if (cmd == "joystick") {
            c.kind = ScriptCommand::Kind::Joystick;
            double x = 0, y = 0;
            if (i < t.size() && t[i] == "off") {
                c.release = true;
                ++i;
            } else {
                if (i + 1 >= t.size() || !toDouble(t[i], x) || !toDouble(t[i + 1], y))
                    return fail("joystick needs two axis values (or off)");
                if (x < -1 || x > 1 || y < -1 || y > 1) return fail("joystick axes must lie in [-1, 1]");
                c.axes = {static_cast<float>(x), static_cast<float>(y)};
                i += 2;
            }
        } else if (cmd == "screenshot" || cmd == "dump") {
            c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            if (i >= t.size()) return fail(cmd + " needs a file path");
            c.text = t[i++];
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        if (i != t.size()) return fail("unexpected '" + t[i] + "'");
        out.push_back(std::move(c));
    }
    // The player stops at the first command not yet due, so order matters; a down and an up both
    // at 1.0 keep their order in the file.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

}  // namespace pf
