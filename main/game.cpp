#include "main/game.h"

#include "platform/core/engine.h"

namespace crew {
int runGame(int, char**) {
    pf::Engine engine;
    return 0;
}
}  // namespace crew
