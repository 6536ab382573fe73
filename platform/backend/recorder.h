#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pf {

// Writes every input the game receives (pointer presses, moves and lifts with their
// positions, keys, the scripted joystick) as a script, frame by frame with the real time
// each frame ended and its length, so that `--script FILE --seed N --size WxH` plays the
// same game again. The file is headed by the seed and the screen size and is flushed at
// least twice a second, so a game that stops suddenly still leaves all but its last moment.
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();

    // Opens `path` (replacing it) and writes the header; false, with a log line, if it cannot.
    bool open(const std::string& path, uint64_t seed, int width, int height, int startScene);
    bool isOpen() const { return m_file != nullptr; }
    const std::string& path() const { return m_path; }

    // Just before a frame runs: the input it is about to read.
    void beforeFrame();
    // Just after it ran: its input and the frame itself, stamped with the real time it
    // ended (`now`) and its length `dt` exactly as the game used it.
    void afterFrame(double now, float dt);
    // The random player sent the game back to scene `index` after this frame.
    void sceneLoad(int index) { m_pendingScene = index; }
    // The game asked to quit in this frame and the random player turned it down.
    void stay(double now);
    void flush();

private:
    void line(const std::string& body) { m_lines.push_back(body); }
    std::string point(Vec2 screen) const;
    void write(const std::string& text);

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::vector<std::string> m_lines;  // this frame's, before their time is known
    Vec2 m_mouse{};
    std::optional<Vec2> m_joystick;
    Vec2 m_screen{};
    std::optional<int> m_pendingScene;
    bool m_failed = false;
    std::chrono::steady_clock::time_point m_lastFlush{};
};

// A headless frame's length when frames are to come unevenly, as a window's do (--jitter):
// mostly around `base`, now and then a long one.
double unevenFrameLength(std::mt19937_64& rng, double base);

}  // namespace pf
