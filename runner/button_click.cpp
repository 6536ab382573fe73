/*
 * Funnels pointer and key presses into one guarded call, so a jump request passes only while a
 * live player's run is on.
 */
#include "runner/button_click.h"

#include "platform/input/input.h"
#include "runner/player_runner.h"

namespace runner {

void ButtonClick::press() {
    if (player && player->isGame) player->ClickJump();
}

void ButtonClick::onPointerDown(const pf::PointerEvent& e) {
    (void)e;
    press();
}

void ButtonClick::update() {
    if (pf::Input::getKeyDown(pf::Key::Space) || pf::Input::getKeyDown(pf::Key::Up)) press();
}

}  // namespace runner
