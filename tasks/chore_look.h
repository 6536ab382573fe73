#pragma once
#include <functional>
#include <string>

#include "app/mode_chrome.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace pf {
class AudioSource;
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace pf

namespace tasks {
class ChoreFrame;
}

// The ship-console look every chore panel shares: a dimmed backdrop over the hub, a metal
// console with its title plate and close button, dark screens, keys and lamps.
namespace tasks::look {

// The console card, in reference units; content is laid out inside it, from its top-left.
inline constexpr pf::Vec2 kConsoleSize{680, 1040};
// The console's title plate ends here; content starts below.
inline constexpr float kContentTop = 130;

// Palette.
inline constexpr pf::Color kScreenGreen = pf::Color::rgb(0x62f59a);
inline constexpr pf::Color kScreenAmber = pf::Color::rgb(0xffc857);
inline constexpr pf::Color kKeyFace = pf::Color::rgb(0xd7dce6);
inline constexpr pf::Color kKeyInk = pf::Color::rgb(0x1e2433);
inline constexpr pf::Color kLampGreen = pf::Color::rgb(0x4dff7c);
inline constexpr pf::Color kLampRed = pf::Color::rgb(0xff4d5e);
inline constexpr pf::Color kLampBlue = pf::Color::rgb(0x59c8ff);

struct ChorePanel {
    pf::GameObject* root = nullptr;     // the chore object: fills the canvas, inactive, catches taps
    pf::GameObject* console = nullptr;  // the card the chore's content goes on
    pf::Text* title = nullptr;          // "NameGame", localized while the chore runs
    pf::Button* close = nullptr;        // "CloseGame"
    pf::AudioSource* sound = nullptr;   // the chore object's own sound source
};

// Builds the chore object `objectName` as an inactive child of `canvas`: backdrop, console
// tinted by `accent`, the title plate with `title`, the close button and a sound source.
ChorePanel makeChorePanel(pf::GameObject* canvas, const std::string& objectName, const app::Localized& title,
                          pf::Color accent);
// Points the frame's NameGame at the title and the close button at CloseGame.
void wireFrame(const ChorePanel& panel, ChoreFrame* frame);

// A dark inset screen (glass with scanlines) on the console.
pf::GameObject* makeScreen(pf::GameObject* parent, const std::string& name, const app::Place& place);
// Text on a screen: monospaced-looking glowing digits, shrunk to fit, not localized.
pf::Text* makeScreenText(pf::GameObject* parent, const std::string& name, const std::string& text,
                         const app::Place& place, float size = 48, pf::Color color = kScreenGreen);
// A console key: a raised square cap with `label` printed on it (may be empty).
pf::Button* makeKey(pf::GameObject* parent, const std::string& name, const std::string& label,
                    std::function<void()> onClick, const app::Place& place, pf::Color face = kKeyFace,
                    float textSize = 0 /* 0: from the height */, pf::Color ink = kKeyInk);
// A lamp: a dark socket named name + "Socket" with the lit glass as its child `name`,
// hidden (unlit) at first. Returns the lit image: showing it lights the lamp.
pf::UIImage* makeLamp(pf::GameObject* parent, const std::string& name, const app::Place& place, pf::Color lit);

// Sprites (painted once and kept).
pf::SpriteRef consoleSprite(pf::Color accent);  // 9-sliced
pf::SpriteRef screenSprite();                   // 9-sliced
pf::SpriteRef keySprite();                      // 9-sliced, white: tinted by the key's face colour
pf::SpriteRef lampSprite();                     // white glow, tinted
pf::SpriteRef socketSprite();

}  // namespace tasks::look
