/*
 * Writes the input of each frame to a text file that can be played back as a script. beforeFrame
 * compares the input with what was last recorded and describes the differences; afterFrame stamps
 * those lines with the time and closes them with a "frame" line, so the two must be called in that
 * order for each frame. open registers the recorder as the active one, through which the recording
 * hooks can save it at any moment. After a failed write the recorder stays silent.
 */
#include "platform/backend/recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/backend/script.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/system/recording.h"
#include "platform/ui/canvas.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pf {

namespace {

InputRecorder* g_active = nullptr;

// The same order as Key.
const char* const kKeyNames[] = {"Back", "Left", "Right", "Up", "Down", "Space", "Enter", "W", "A", "S", "D"};
// The index into the names is cast straight to Key, so a new key needs its name at the same
// position or it goes unrecorded.
constexpr int kKeyCount = static_cast<int>(sizeof kKeyNames / sizeof kKeyNames[0]);

// The shortest text that reads back as exactly this float.
std::string shortest(float v) {
    char buf[32];
    // Nine significant digits identify any finite float, so the last pass needs no fallback. One
    // third fails at 6 and 7 digits and stops at 8 with 0.33333334.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

// A reference coordinate that the replay turns back into exactly this screen coordinate.
float toReference(float screen, float scale) {
    float r = screen / scale;
    // The division and the replay's multiplication both round, so r may miss by a step. Two
    // neighbours on each side are tried, nearest first; if none fits, r is used.
    float candidates[5] = {r, std::nextafter(r, HUGE_VALF), std::nextafter(r, -HUGE_VALF), 0, 0};
    candidates[3] = std::nextafter(candidates[1], HUGE_VALF);
    candidates[4] = std::nextafter(candidates[2], -HUGE_VALF);
    for (float c : candidates)
        if (c * scale == screen) return c;
    return r;
}

std::string finger(int pointer) { return pointer == 0 ? "" : " finger " + std::to_string(pointer); }

#ifdef __EMSCRIPTEN__
// Reads the file from Emscripten's virtual file system and offers it as a browser download, so
// buffered output must be flushed before the call.
EM_JS(void, crew_download_file, (const char* path, const char* name), {
    var data = FS.readFile(UTF8ToString(path));
    var blob = new Blob([data], {
        type:
            'text/plain'
    });
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    setTimeout(
        function() {
            // Released after a second, since the browser may still be reading the blob when
            // click() returns.
            URL.revokeObjectURL(a.href);
            a.remove();
        },
        1000);
});
#endif

}  // namespace

namespace {

bool activeRecording() { return g_active && g_active->isOpen(); }

std::string saveActive() {
    if (!activeRecording()) return "";
    g_active->flush();
#ifdef __EMSCRIPTEN__
    crew_download_file(g_active->path().c_str(), "crew-arcade-recording.txt");
#endif
    log::info("recording saved: " + g_active->path());
    return g_active->path();
}

}  // namespace

// The hooks reach the recorder through g_active, so both are cleared before the file closes, and
// only if a later recorder has not taken over.
InputRecorder::~InputRecorder() {
    if (g_active == this) {
        g_active = nullptr;
        recording::setRecorder({}, {});
    }
    if (m_file) std::fclose(m_file);
}

bool InputRecorder::open(const std::string& path, uint64_t seed, int width, int height, int startScene) {
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        log::error("cannot write the recording " + path + ": " + std::strerror(errno));
        return false;
    }
    m_path = path;
    m_screen = {static_cast<float>(width), static_cast<float>(height)};
    // The starting state is the baseline, so the first frame records only what changed since.
    m_mouse = Input::mousePosition();
    m_joystick = Input::virtualJoystick();
    std::string scene = startScene ? " --scene " + std::to_string(startScene) : "";
    char head[512];
    std::snprintf(head, sizeof head,
                  "%s\n# seed %llu, screen %dx%d, scene %d\n"
                  "# play it back: crew-arcade --headless --script FILE --seed %llu --size %dx%d%s --dump D\n"
                  "# each frame's input, then \"frame\" with the frame's length (real seconds since start first)\n",
                  kRecordingHeader, static_cast<unsigned long long>(seed), width, height, startScene,
                  static_cast<unsigned long long>(seed), width, height, scene.c_str());
    write(head);
    flush();
    g_active = this;
    recording::setRecorder(activeRecording, saveActive);
    return !m_failed;
}

std::string InputRecorder::point(Vec2 screen) const {
    float scale = ui::referenceScale();
    return shortest(toReference(screen.x, scale)) + " " + shortest(toReference(screen.y, scale));
}

void InputRecorder::beforeFrame() {
    if (!m_file) return;
    Vec2 screen = ui::screenSize();
    if (screen != m_screen) {
        m_screen = screen;
        line("# the screen is now " + shortest(screen.x) + "x" + shortest(screen.y) +
             " (a replay keeps the size it was started with)");
    }
    // Tracks where the recorded lines leave the mouse. If pointer 0 went down at the current mouse
    // position, the two agree and no extra move is written. A cancel line carries no position, so
    // it is left out.
    Vec2 mouse = m_mouse;
    for (const PointerChange& c : Input::pointerChanges()) {
        switch (c.kind) {
            case PointerChange::Kind::Down: line("down " + point(c.position) + finger(c.pointerId)); break;
            case PointerChange::Kind::Move: line("move " + point(c.position) + finger(c.pointerId)); break;
            case PointerChange::Kind::Up: line("up " + point(c.position) + finger(c.pointerId)); break;
            case PointerChange::Kind::Cancel: line("cancel" + finger(c.pointerId)); break;
        }
        if (c.pointerId == 0 && c.kind != PointerChange::Kind::Cancel) mouse = c.position;
    }
    // A mouse moving with no button held: only its position changes.
    if (Input::mousePosition() != mouse) line("move " + point(Input::mousePosition()));
    m_mouse = Input::mousePosition();
    for (int i = 0; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        // When both edges fall in one frame, the held state gives their order: not held at the end
        // means the press came first.
        bool down = Input::getKeyDown(k), up = Input::getKeyUp(k), held = Input::getKey(k);
        std::string name = std::string("key ") + kKeyNames[i];
        if (down && up && held) {  // let go and pressed again within the frame
            line(name + " up");
            line(name + " down");
        } else if (down && up) {
            line(name + " down");
            line(name + " up");
        } else if (down) {
            line(name + " down");
        } else if (up) {
            line(name + " up");
        }
    }
    std::optional<Vec2> stick = Input::virtualJoystick();
    if (stick != m_joystick) {
        line(stick ? "joystick " + shortest(stick->x) + " " + shortest(stick->y) : "joystick off");
        m_joystick = stick;
    }
}

void InputRecorder::afterFrame(double now, float dt) {
    if (!m_file) return;
    // Stamped no later than the frame's own end, so the replay gives them to the same frame.
    char stamp[40];
    // Plain formatting would round up: 1.2345678 would become 1.234568, past the frame's end,
    // where the floor gives 1.234567.
    std::snprintf(stamp, sizeof stamp, "%.6f ", std::floor(now * 1e6) / 1e6);
    std::string text;
    if (m_pendingScene) {
        text += stamp + ("scene " + std::to_string(*m_pendingScene)) + "\n";
        m_pendingScene.reset();
    }
    // Notes starting with # get no time stamp.
    for (const std::string& l : m_lines) text += (l[0] == '#' ? "" : stamp) + l + "\n";
    m_lines.clear();
    text += stamp + ("frame " + shortest(dt)) + "\n";
    write(text);
    if (std::chrono::steady_clock::now() - m_lastFlush >= std::chrono::milliseconds(500)) flush();
}

// Written at once rather than queued, so it comes ahead of any lines still waiting for afterFrame.
void InputRecorder::stay(double now) {
    if (!m_file) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.6f stay\n", std::floor(now * 1e6) / 1e6);
    write(text);
}

// The first failure is logged and blocks all later writes, so a full disk does not log an error
// every frame.
void InputRecorder::write(const std::string& text) {
    if (!m_file || m_failed) return;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) {
        m_failed = true;
        log::error("cannot write the recording " + m_path + ": " + std::strerror(errno) + "; it stops here");
    }
}

void InputRecorder::flush() {
    m_lastFlush = std::chrono::steady_clock::now();
    // fwrite may only fill a buffer, so a disk error can first show up here.
    if (m_file && !m_failed && std::fflush(m_file) != 0) {
        m_failed = true;
        log::error("cannot write the recording " + m_path + ": " + std::strerror(errno) + "; it stops here");
    }
}

double unevenFrameLength(std::mt19937_64& rng, double base) {
    std::uniform_real_distribution<double> u(0, 1);
    // About 4 frames in 100 last 3 to 6 times the base, the rest 0.6 to 1.4 times. At 1/60 s that
    // is 50 to 100 ms against 10 to 23 ms.
    double k = u(rng) < 0.04 ? 3 + 3 * u(rng) : 0.6 + 0.8 * u(rng);  // a stall now and then
    return base * k;
}

}  // namespace pf
