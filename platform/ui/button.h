#pragma once
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Graphic;

// A tappable element. A click is a press and a release over the same button; while it is
// held the button shrinks a little and its graphic takes pressedColor. A button that is not
// interactable is greyed (disabledColor) and ignores clicks, but still catches the pointer
// so a tap on it never falls through to what lies below.
class Button : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    float pressedScale = 0.95f;
    // The graphic tinted by the state; null: the first Graphic on this object.
    Graphic* targetGraphic = nullptr;

    std::vector<std::function<void()>> onClick;
    void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void removeAllListeners() { onClick.clear(); }
    // Runs the listeners as a tap would (also for scripted presses); blocked when not
    // interactable.
    void click();

    bool pressed() const { return m_pressed; }

    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void update() override { applyState(); }
    void lateUpdate() override { applyState(); }
    void onDisable() override;

private:
    void setPressed(bool on);
    void applyState();
    Graphic* graphic() const;
    bool m_pressed = false;
    Vec3 m_restScale{1, 1, 1};
};

}  // namespace pf
