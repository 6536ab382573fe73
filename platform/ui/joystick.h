#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class RectTransform;

// On-screen virtual joystick: press on its round background and drag; the handle follows
// the finger within the background and the axes report where, each in [-1, 1] (vertical
// positive upwards), 0 at rest and again once released. Arrow keys and WASD drive it while
// no finger holds it; Input::setVirtualJoystick overrides both.
class Joystick : public Component {
public:
    float handleRange = 1;  // how far the handle travels, as a fraction of the radius
    float deadZone = 0;     // below this magnitude the axes read 0
    bool keyboard = true;
    RectTransform* handle = nullptr;

    float horizontal() const { return direction().x; }
    float vertical() const { return direction().y; }
    Vec2 direction() const;  // (horizontal, vertical), magnitude at most 1
    bool held() const { return m_pointer >= 0; }

    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update() override { placeHandle(); }
    void lateUpdate() override { placeHandle(); }
    void onDisable() override;

private:
    void follow(Vec2 canvasPos);
    void placeHandle();
    int m_pointer = -1;  // the pointer holding it
    Vec2 m_drag{};       // y down, magnitude at most 1
};

}  // namespace pf
