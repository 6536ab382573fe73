/*
 * Answers from the current input state alone, keeping nothing between calls, and stops at the
 * first sign of activity: pointers, then the joystick, then a fixed list of keys.
 */
#include "platform/backend/rest_pacing.h"

#include "platform/input/input.h"

namespace pf {

bool inputActiveThisFrame() {
    if (!Input::pointerChanges().empty() || Input::touchCount() > 0 || Input::getMouseButton(0)) return true;
    if (auto j = Input::virtualJoystick(); j && (j->x != 0 || j->y != 0)) return true;
    for (Key k :
         {Key::Back, Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Enter, Key::W, Key::A, Key::S, Key::D})
        if (Input::getKey(k) || Input::getKeyDown(k) || Input::getKeyUp(k)) return true;
    return false;
}

}  // namespace pf
