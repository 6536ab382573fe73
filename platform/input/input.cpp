#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/log.h"

namespace pf {

namespace {

constexpr int kKeyCount = static_cast<int>(Key::D) + 1;

struct TouchState {
    Touch touch;
    bool down = false;  // false once Ended or Canceled: it stays listed until the next frame
    unsigned long long press = 0;
    bool takenByUI = false;
};

struct State {
    std::vector<TouchState> touches;  // in the order the fingers went down
    std::vector<PointerChange> changes;
    Vec2 mouse{};
    bool primaryHeld = false;
    bool primaryDown = false;
    bool primaryUp = false;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::optional<Vec2> joystick;
    unsigned long long frame = 0;
    unsigned long long presses = 0;
};

State& st() {
    static State s;
    return s;
}

int keyIndex(Key k) {
    int i = static_cast<int>(k);
    return (i >= 0 && i < kKeyCount) ? i : -1;
}

TouchState* findTouch(int id) {
    for (auto& t : st().touches)
        if (t.touch.fingerId == id) return &t;
    return nullptr;
}

// The primary button's state counts only while pointer 0's press is game input.
bool primaryIsGameInput() {
    const TouchState* t = findTouch(0);
    return !t || !t->takenByUI;
}

}  // namespace

bool Input::getMouseButtonDown(int button) { return button == 0 && st().primaryDown && primaryIsGameInput(); }
bool Input::getMouseButtonUp(int button) { return button == 0 && st().primaryUp && primaryIsGameInput(); }
bool Input::getMouseButton(int button) { return button == 0 && st().primaryHeld && primaryIsGameInput(); }
Vec2 Input::mousePosition() { return st().mouse; }

int Input::touchCount() {
    return static_cast<int>(
        std::count_if(st().touches.begin(), st().touches.end(), [](const TouchState& t) { return !t.takenByUI; }));
}

Touch Input::getTouch(int index) {
    int left = index;
    if (index >= 0)
        for (const auto& t : st().touches)
            if (!t.takenByUI && left-- == 0) return t.touch;
    log::warning("Input::getTouch: index " + std::to_string(index) + " out of range (" + std::to_string(touchCount()) +
                 " touches)");
    return Touch{};
}

bool Input::getKey(Key k) {
    int i = keyIndex(k);
    return i >= 0 && st().held[i];
}
bool Input::getKeyDown(Key k) {
    int i = keyIndex(k);
    return i >= 0 && st().down[i];
}
bool Input::getKeyUp(Key k) {
    int i = keyIndex(k);
    return i >= 0 && st().up[i];
}

bool Input::pointerHeld(int pointerId) {
    auto* t = findTouch(pointerId);
    return t && t->down;
}

bool Input::takenByUI(int pointerId) {
    auto* t = findTouch(pointerId);
    return t && t->takenByUI;
}

void Input::takeByUI(const PointerChange& down) {
    if (down.kind != PointerChange::Kind::Down) return;
    TouchState* t = findTouch(down.pointerId);
    if (t && t->press == down.press) t->takenByUI = true;
}

const std::vector<PointerChange>& Input::pointerChanges() { return st().changes; }

unsigned long long Input::inputFrame() { return st().frame; }

void Input::beginFrame() {
    State& s = st();
    ++s.frame;
    s.changes.clear();
    s.primaryDown = s.primaryUp = false;
    s.down.fill(false);
    s.up.fill(false);
    std::erase_if(s.touches, [](const TouchState& t) { return !t.down; });
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
}

void Input::pointerDown(int id, Vec2 pos) {
    State& s = st();
    TouchState* t = findTouch(id);
    if (t && t->down) return;  // already down: a repeated down must not count twice
    unsigned long long press = ++s.presses;
    if (t) {
        // Lifted and pressed again within one frame: the new press replaces the old touch.
        *t = TouchState{Touch{id, pos, {}, TouchPhase::Began}, true, press};
    } else {
        s.touches.push_back({Touch{id, pos, {}, TouchPhase::Began}, true, press});
    }
    s.changes.push_back({PointerChange::Kind::Down, id, pos, press});
    if (id == 0) {
        s.mouse = pos;
        s.primaryHeld = true;
        s.primaryDown = true;
    }
}

void Input::pointerMove(int id, Vec2 pos) {
    State& s = st();
    if (id == 0) s.mouse = pos;  // a hovering mouse still has a position
    TouchState* t = findTouch(id);
    if (!t || !t->down) return;
    if (pos == t->touch.position) return;
    t->touch.deltaPosition += pos - t->touch.position;
    t->touch.position = pos;
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    s.changes.push_back({PointerChange::Kind::Move, id, pos, t->press});
}

void Input::pointerUp(int id, Vec2 pos) {
    State& s = st();
    TouchState* t = findTouch(id);
    if (!t || !t->down) return;  // an up without a down is noise
    t->touch.deltaPosition += pos - t->touch.position;
    t->touch.position = pos;
    t->touch.phase = TouchPhase::Ended;
    t->down = false;
    s.changes.push_back({PointerChange::Kind::Up, id, pos, t->press});
    if (id == 0) {
        s.mouse = pos;
        s.primaryHeld = false;
        s.primaryUp = true;
    }
}

void Input::pointerCancel(int id) {
    State& s = st();
    TouchState* t = findTouch(id);
    if (!t || !t->down) return;
    t->touch.phase = TouchPhase::Canceled;
    t->down = false;
    s.changes.push_back({PointerChange::Kind::Cancel, id, t->touch.position, t->press});
    if (id == 0) {
        // The button is no longer held, but a cancelled press is not a release either.
        s.primaryHeld = false;
    }
}

void Input::keyDown(Key k) {
    int i = keyIndex(k);
    if (i < 0 || st().held[i]) return;  // key repeat is not a new press
    st().held[i] = true;
    st().down[i] = true;
}

void Input::consumeKeyDown(Key k) {
    int i = keyIndex(k);
    if (i >= 0) st().down[i] = false;
}

void Input::keyUp(Key k) {
    int i = keyIndex(k);
    if (i < 0 || !st().held[i]) return;
    st().held[i] = false;
    st().up[i] = true;
}

void Input::reset() {
    unsigned long long frame = st().frame, presses = st().presses;
    st() = State{};
    st().frame = frame + 1;  // still a new input frame for readers that kept a position
    st().presses = presses;  // a press numbered before the reset is never taken for a later one
}

void Input::setVirtualJoystick(std::optional<Vec2> axes) { st().joystick = axes; }
std::optional<Vec2> Input::virtualJoystick() { return st().joystick; }

}  // namespace pf
