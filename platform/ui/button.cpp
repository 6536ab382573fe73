/*
 * Turns pointer events into a pressed look and a run of the click listeners. A press or release
 * goes through setPressed, which swaps the object's scale, and on to applyState, which derives the
 * graphic's tint. Update and lateUpdate call applyState too, so changed colours or a cleared
 * interactable show without further calls.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace pf {

Graphic* Button::graphic() const { return targetGraphic ? targetGraphic : gameObject().getComponent<Graphic>(); }

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Copied: a listener may add or remove listeners (or destroy this button).
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Button::onPointerDown(const PointerEvent&) {
    if (interactable) setPressed(true);
}

void Button::onPointerUp(const PointerEvent&) { setPressed(false); }

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::onDisable() {
    setPressed(false);
    if (auto* g = graphic()) g->stateTint = Color::white();
}

void Button::setPressed(bool on) {
    if (on == m_pressed) return;
    m_pressed = on;
    GameObject& o = gameObject();
    if (on) {
        // Taken at the press, so a button resting at scale 2 shrinks to 1.9 and returns to exactly
        // 2.
        m_restScale = o.localScale;
        o.localScale = {m_restScale.x * pressedScale, m_restScale.y * pressedScale, m_restScale.z};
    } else {
        o.localScale = m_restScale;
    }
    applyState();
}

void Button::applyState() {
    Graphic* g = graphic();
    if (!g) return;
    if (!interactable) {
        // setPressed calls back into this method, but m_pressed is false by then, so it nests only
        // once.
        if (m_pressed) setPressed(false);
        g->stateTint = normalColor * disabledColor;
    } else {
        g->stateTint = m_pressed ? pressedColor : normalColor;
    }
}

}  // namespace pf
