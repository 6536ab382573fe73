#pragma once
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace pf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, y down
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back, Left, Right, Up, Down, Space, Enter, W, A, S, D };

// One pointer change in the order it arrived this frame, so a down and an up that land in
// the same frame still make a click.
struct PointerChange {
    enum class Kind { Down, Move, Up, Cancel } kind;
    int pointerId;
    Vec2 position;                 // screen pixels
    unsigned long long press = 0;  // the press (numbered from 1 as they go down) it belongs to
};

// Pointer, touch and key state of the current frame. The backend (or a test, or the
// scripted runner) feeds changes between frames; game code queries during the frame.
// Every pointer is a touch: pointer 0 is the mouse or the first finger, and the primary
// mouse button mirrors it.
//
// A press that a UI control took (the UI system marks it as it dispatches the frame's
// changes, before any update runs) is not game input: the mouse-button and touch queries
// leave it out from its first frame to its release, whatever the frame timing, so a tap on
// a button that starts play is never also the game's first tap. pointerChanges() and
// pointerHeld() still list every pointer, for the UI itself.
class Input {
public:
    // Queries.
    static bool getMouseButtonDown(int button);  // went down this frame
    static bool getMouseButtonUp(int button);    // went up this frame
    static bool getMouseButton(int button);      // held
    static Vec2 mousePosition();                 // screen pixels, last known
    static int touchCount();
    static Touch getTouch(int index);  // out of range: a warning and a default touch
    static bool getKey(Key k);
    static bool getKeyDown(Key k);
    static bool getKeyUp(Key k);
    static bool backPressed() { return getKeyDown(Key::Back); }
    static bool pointerHeld(int pointerId);
    // The pointer's current (or just released) press was taken by a UI control.
    static bool takenByUI(int pointerId);
    static const std::vector<PointerChange>& pointerChanges();  // this frame, in order
    // Counts beginFrame calls, so a reader of pointerChanges can take each change once even
    // if it runs several times in one input frame.
    static unsigned long long inputFrame();

    // Feeding, between frames.
    static void beginFrame();
    static void pointerDown(int pointerId, Vec2 screenPos);
    static void pointerMove(int pointerId, Vec2 screenPos);
    static void pointerUp(int pointerId, Vec2 screenPos);
    static void pointerCancel(int pointerId);
    // Marks the press a Down change began as taken by the UI (a later press of the same
    // pointer is not affected).
    static void takeByUI(const PointerChange& down);
    static void keyDown(Key k);
    static void keyUp(Key k);
    // Takes this frame's press of `k` away from later readers (an overlay that answered it).
    static void consumeKeyDown(Key k);
    static void reset();

    // A scripted joystick position that, while set, replaces what the on-screen joystick
    // reads from pointers and keys.
    static void setVirtualJoystick(std::optional<Vec2> axes);
    static std::optional<Vec2> virtualJoystick();
};

}  // namespace pf
