/*
 * Keeps its object across scene loads if exactly one is tagged "Audio", otherwise destroys it.
 */
#include "app/dont_destroy.h"

#include "platform/core/engine.h"

namespace app {

void DontDestroy::start() {
    auto& e = pf::engine();
    if (e.findGameObjectsWithTag("Audio").size() == 1) e.dontDestroyOnLoad(&gameObject());
    else destroy(&gameObject());
}

}  // namespace app
