#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/ui/dropdown.h"

namespace pf {
class Button;
class Joystick;
class RectTransform;
class Text;
class UIImage;
}  // namespace pf

namespace pf::ui {

// Where an element goes in its parent: anchored at a point (its centre `position` from the
// anchor, y down) or stretched with margins.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};

    static Place at(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, {0.5f, 0.5f}, position, size}; }
    static Place centre(Vec2 position, Vec2 size) { return at({0.5f, 0.5f}, position, size); }
    static Place top(Vec2 position, Vec2 size) { return at({0.5f, 0}, position, size); }
    static Place bottom(Vec2 position, Vec2 size) { return at({0.5f, 1}, position, size); }
    static Place fill(float left = 0, float top = 0, float right = 0, float bottom = 0) {
        return {
            {0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) / 2, (top - bottom) / 2}, {-(left + right), -(top + bottom)}};
    }
    void applyTo(RectTransform& rt) const;
};

// Objects are named exactly as given: scripts and the dump aim at those names.

// A screen-filling UI root.
GameObject* makeCanvas(Scene& scene, const std::string& name = "Canvas", int sortOrder = 0);
// An empty element (a RectTransform only), for grouping.
GameObject* makeObject(GameObject* parent, const std::string& name, const Place& place);
// A coloured rectangle (or a sprite, 9-sliced when `sliced`).
GameObject* makePanel(GameObject* parent, const std::string& name, const Place& place, Color color,
                      SpriteRef sprite = nullptr, bool sliced = false);
UIImage* makeImage(GameObject* parent, const std::string& name, const Place& place, SpriteRef sprite,
                   Color color = Color::white(), bool preserveAspect = false);
// A text that does not catch taps.
Text* makeText(GameObject* parent, const std::string& name, const std::string& text, float size,
               const Place& place = Place::fill(), Color color = Color::white(), HAlign align = HAlign::Center,
               bool bold = false);
// A button with a background and a label child named name + "Text".
Button* makeButton(GameObject* parent, const std::string& name, const std::string& label, std::function<void()> onClick,
                   const Place& place, Color background = Color::rgb(0x3b6fd8), Color textColor = Color::white(),
                   float textSize = 0 /* 0: from the height */);
// A drop-down with a background, a caption text ("Label") and, when the options have
// images, a caption image ("Flag").
Dropdown* makeDropdown(GameObject* parent, const std::string& name, std::vector<Dropdown::OptionData> options,
                       const Place& place, Color background = Color::rgb(0xf2f5ff),
                       Color textColor = Color::rgb(0x1d2547));
// An on-screen joystick: a round background with a "Handle" child.
Joystick* makeJoystick(GameObject* parent, const std::string& name, const Place& place);

// Round sprites painted once and shared (joystick, dots).
SpriteRef circleSprite(Color fill, Color ring = Color::clear());

}  // namespace pf::ui
