/*
 * Polls the Back key on each update; an unset onBack is skipped, since calling an empty
 * std::function throws.
 */
#include "app/back_key.h"

#include "platform/input/input.h"

namespace app {

void BackKey::update() {
    if (onBack && pf::Input::backPressed()) onBack();
}

}  // namespace app
