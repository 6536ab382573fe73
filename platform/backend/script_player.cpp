/*
 * Walks one cursor, m_next, over the time-sorted commands. feed takes input and scene loads but
 * stops at a screenshot, dump or stay, which outputsDue and stayDue take; until they do, the
 * commands behind it wait, so a playback loop needs all three. What outlasts a command (a lift or
 * key release owed to the next frame, a drag under way) is kept in members and continued when feed
 * is next called. Frame lengths move to their own list on load and advance by their own index.
 */
#include "platform/backend/script_player.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/backend/dump.h"
#include "platform/backend/recorder.h"
#include "platform/core/engine.h"
#include "platform/system/recording.h"
#include "platform/ui/canvas.h"

namespace pf {
namespace {

std::optional<Key> keyFromName(const std::string& n) {
    if (n == "Back") return Key::Back;
    if (n == "Left") return Key::Left;
    if (n == "Right") return Key::Right;
    if (n == "Up") return Key::Up;
    if (n == "Down") return Key::Down;
    if (n == "Space") return Key::Space;
    if (n == "Enter") return Key::Enter;
    if (n == "W") return Key::W;
    if (n == "A") return Key::A;
    if (n == "S") return Key::S;
    if (n == "D") return Key::D;
    return std::nullopt;
}

}  // namespace

bool ScriptPlayer::load(const std::string& path) {
    m_path = path;
    if (m_path.empty()) return true;
    std::ifstream f(m_path, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "crew-arcade: cannot read script '%s'\n", m_path.c_str());
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string err;
    if (!parseScript(ss.str(), m_script, err)) {
        std::fprintf(stderr, "crew-arcade: %s: %s\n", m_path.c_str(), err.c_str());
        return false;
    }
    // This depends on the header alone; a script without it may still hold frame lines, whose
    // lengths are collected below all the same.
    if (ss.str().rfind(kRecordingHeader, 0) == 0) recording::offerInPlayback();
    // The lengths keep the order of the sorted commands and are used up one a call, whatever time
    // their lines carried.
    for (const ScriptCommand& c : m_script)
        if (c.kind == ScriptCommand::Kind::Frame) m_frameSteps.push_back(c.duration);
    std::erase_if(m_script, [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Frame; });
    return true;
}

// Names are looked up when the command plays, so the object must exist and have a rectangle at
// that moment. On failure a message is printed and `screen` is left as it was.
bool ScriptPlayer::resolve(const ScriptPoint& p, int line, Engine& engine, Vec2& screen) const {
    if (p.xy) {
        screen = ui::referenceToScreen(*p.xy);
        return true;
    }
    GameObject* obj = engine.find(p.target);
    // A bare name must be unique among visible objects: with two visible ones called Button, the
    // lookup would settle on one and the press might land on the wrong one. A name with a '/' is
    // taken as a path and skips this check.
    if (p.target.find('/') == std::string::npos) {
        int visible = 0;
        std::string paths;
        engine.forEachObject([&](GameObject& o) {
            Rect r;
            if (o.activeInHierarchy() && o.name == p.target && referenceRectOf(o, r)) {
                ++visible;
                paths += (paths.empty() ? "" : ", ") + o.path();
            }
        });
        if (visible > 1) {
            std::fprintf(stderr, "crew-arcade: %s: line %d: '%s' names %d visible objects; aim by path: %s\n",
                         m_path.c_str(), line, p.target.c_str(), visible, paths.c_str());
            return false;
        }
    }
    Rect r;
    if (!obj || !referenceRectOf(*obj, r)) {
        std::fprintf(stderr, "crew-arcade: %s: line %d: no visible object named '%s' at %.2f s (scene %d)\n",
                     m_path.c_str(), line, p.target.c_str(), engine.time().unscaledTime, engine.activeSceneIndex());
        return false;
    }
    screen = ui::referenceToScreen(r.center());
    return true;
}

// The order of steps matters: releases owed from the last call, then the running drag, then new
// commands. A tap pressed in one call is thus lifted in the next, before any new press of pointer
// 0.
bool ScriptPlayer::feed(double now, Engine& engine) {
    if (m_upNextFrame) {
        Input::pointerUp(0, m_lastPointer);
        m_upNextFrame = false;
    }
    if (m_keyUpNextFrame) {
        Input::keyUp(*m_keyUpNextFrame);
        m_keyUpNextFrame.reset();
    }
    if (m_drag) {
        // A drag from 2.0 lasting 0.5 s is at k = 0.4 when `now` is 2.2. A zero duration counts as
        // finished, which avoids the division, and a frame that overshoots still lands exactly on
        // the end point, with the lift left to the next call.
        double k = m_drag->duration > 0 ? (now - m_drag->start) / m_drag->duration : 1;
        if (k >= 1) {
            Input::pointerMove(0, m_drag->to);
            m_upNextFrame = true;
            m_lastPointer = m_drag->to;
            m_drag.reset();
        } else {
            Vec2 p = m_drag->from + (m_drag->to - m_drag->from) * static_cast<float>(k);
            Input::pointerMove(0, p);
            m_lastPointer = p;
        }
    }
    // The small slack absorbs rounding: 0.1 added up ten times gives slightly less than 1, yet a
    // command at 1.0 still has to run then.
    while (m_next < m_script.size() && m_script[m_next].time <= now + 1e-9) {
        const ScriptCommand& c = m_script[m_next];
        // Input written after a screenshot at the same time waits for a later call, so it cannot
        // affect that picture.
        if (c.kind == ScriptCommand::Kind::Screenshot || c.kind == ScriptCommand::Kind::Dump ||
            c.kind == ScriptCommand::Kind::Stay)
            break;
        // Moved on before the command runs, so one that fails to resolve is already passed when
        // false is returned.
        ++m_next;
        Vec2 a, b;
        switch (c.kind) {
            case ScriptCommand::Kind::Tap:
                if (!resolve(c.from, c.line, engine, a)) return false;
                Input::pointerDown(0, a);
                m_lastPointer = a;
                m_upNextFrame = true;
                break;
            case ScriptCommand::Kind::Down:
                if (!resolve(c.from, c.line, engine, a)) return false;
                Input::pointerDown(c.pointer, a);
                // Only pointer 0 is remembered, since the lifts owed after taps and drags are made
                // with pointer 0.
                if (c.pointer == 0) m_lastPointer = a;
                break;
            case ScriptCommand::Kind::Move:
                if (!resolve(c.from, c.line, engine, a)) return false;
                Input::pointerMove(c.pointer, a);
                if (c.pointer == 0) m_lastPointer = a;
                break;
            case ScriptCommand::Kind::Up:
                a = m_lastPointer;
                if ((c.from.xy || !c.from.target.empty()) && !resolve(c.from, c.line, engine, a)) return false;
                Input::pointerUp(c.pointer, a);
                break;
            case ScriptCommand::Kind::Cancel: Input::pointerCancel(c.pointer); break;
            case ScriptCommand::Kind::Scene: engine.loadScene(c.number); break;
            case ScriptCommand::Kind::Drag:
                if (!resolve(c.from, c.line, engine, a) || !resolve(c.to, c.line, engine, b)) return false;
                Input::pointerDown(0, a);
                m_lastPointer = a;
                // Starts at the scheduled time, not at `now`: a 0.1 s drag due at 1.00 but fed at
                // 1.03 still ends at the first call from 1.10 on.
                m_drag = Drag{a, b, c.time, c.duration};
                break;
            case ScriptCommand::Kind::Key:
                if (auto k = keyFromName(c.text)) {
                    if (c.keyAction != ScriptCommand::KeyAction::Up) Input::keyDown(*k);
                    if (c.keyAction == ScriptCommand::KeyAction::Up) Input::keyUp(*k);
                    if (c.keyAction == ScriptCommand::KeyAction::Press) m_keyUpNextFrame = k;
                }
                break;
            case ScriptCommand::Kind::Joystick:
                Input::setVirtualJoystick(c.release ? std::nullopt : std::optional<Vec2>(c.axes));
                break;
            default: break;
        }
    }
    return true;
}

bool ScriptPlayer::stayDue(double now) {
    bool due = false;
    // Several due stays in a row are used up together and give one answer.
    while (m_next < m_script.size() && m_script[m_next].kind == ScriptCommand::Kind::Stay &&
           m_script[m_next].time <= now + 1e-9) {
        ++m_next;
        due = true;
    }
    return due;
}

bool ScriptPlayer::screenshotDue(double now) const {
    // Looks ahead without moving the cursor, past commands of other kinds too, so true does not
    // promise that outputsDue reaches the screenshot in this frame.
    for (size_t i = m_next; i < m_script.size() && m_script[i].time <= now + 1e-9; ++i)
        if (m_script[i].kind == ScriptCommand::Kind::Screenshot) return true;
    return false;
}

void ScriptPlayer::outputsDue(double now, const std::function<void(const ScriptCommand&)>& write) {
    while (m_next < m_script.size() && m_script[m_next].time <= now + 1e-9) {
        const ScriptCommand& c = m_script[m_next];
        if (c.kind != ScriptCommand::Kind::Screenshot && c.kind != ScriptCommand::Kind::Dump) break;
        // `c` refers into the command list, so the callback must not add or remove commands.
        write(c);
        ++m_next;
    }
}

std::optional<double> ScriptPlayer::nextFrameStep() {
    // Each call uses up a length, so call it once a frame; a script without frame lines gives
    // nullopt from the start.
    if (m_nextStep >= m_frameSteps.size()) return std::nullopt;
    return m_frameSteps[m_nextStep++];
}

}  // namespace pf
