#include "platform/audio/haptics.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/core/events.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pf::haptics {

void buzz(int milliseconds) {
    if (milliseconds <= 0 || AudioListener::volume() <= 0) return;
    int ms = std::min(milliseconds, 400);
    events::record("vibrate", {{"ms", ms}});
#ifdef __EMSCRIPTEN__
    // Browsers without a vibrator (or that allow it only after a touch) say no, harmlessly.
    EM_ASM(
        {
            if (navigator.vibrate) try {
                    navigator.vibrate($0);
                } catch (e) {}
        },
        ms);
#endif
}

}  // namespace pf::haptics
