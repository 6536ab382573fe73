#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/localization.h"
#include "platform/core/math.h"
#include "platform/ui/ui_builders.h"

namespace pf {
class Scene;
class GameObject;
class Camera;
class Button;
class Text;
class UIImage;
}  // namespace pf

namespace app {

class AdsController;
class BackKey;

// What every mode scene shares: a fitted camera, an ads controller, a UI root, the Back key
// and one look for buttons, labels and panels.

// The strip at the bottom of every canvas the advertising banner may cover (its 100 units
// and a margin): nothing a player taps or drops is laid out there.
inline constexpr float kBannerStrip = 110;

// Where an element sits: its centre `pos` is an offset (canvas units, y down) from the
// anchor point of its parent ((0,0) top-left .. (1,1) bottom-right), `size` in canvas units:
// `{{0.5f, 0}, {0, 120}, {400, 90}}`. Any pf::ui::Place (stretched ones too) converts.
struct Place {
    pf::Vec2 anchor{0.5f, 0.5f};
    pf::Vec2 pos{};
    pf::Vec2 size{100, 100};
    std::optional<pf::ui::Place> exact;

    Place() = default;
    Place(pf::Vec2 anchor_, pf::Vec2 pos_, pf::Vec2 size_) : anchor(anchor_), pos(pos_), size(size_) {}
    Place(const pf::ui::Place& p) : pos(p.position), size(p.size), exact(p) {}
    pf::ui::Place toUi() const { return exact ? *exact : pf::ui::Place::at(anchor, pos, size); }
    operator pf::ui::Place() const { return toUi(); }
};

// The main camera of a mode (orthographic, tagged "MainCamera", at depth -10) with
// CameraConstantWidth, so the width composed for 720x1280 stays visible on every screen.
pf::Camera* addModeCamera(pf::Scene& scene, pf::Color background, float orthographicSize = 6.4f);
// An AdsController object (every mode scene holds one).
AdsController* addAdsController(pf::Scene& scene);
// The screen-filling UI root of a mode, named "Canvas".
pf::GameObject* makeModeCanvas(pf::Scene& scene, int sortOrder = 0);
// A full-canvas space background (art::spaceBackground) as the first child of `canvas`.
pf::UIImage* addSpaceBackground(pf::GameObject* canvas, int variant);
// Calls `onBack` on the Back key (Escape on desktop).
BackKey* addBackKey(pf::Scene& scene, std::function<void()> onBack);

// House button: rounded gradient (art::button), bold white label, optional icon at the
// left. The object is named `name` (scripts aim at it), its label "<name>Text". A non-empty
// `label` gets a LoaclizationController; an empty one is left for the caller to fill.
pf::Button* makeModeButton(pf::GameObject* parent, const std::string& name, const Localized& label,
                           std::function<void()> onClick, const Place& place, pf::Color top = pf::Color::rgb(0x4f8dff),
                           pf::Color bottom = pf::Color::rgb(0x2a55d0), const std::string& icon = "",
                           float textSize = 0 /* 0: from the height */);
// Icon-only button (back, close, links); the icon child is "<name>Icon".
pf::Button* makeIconButton(pf::GameObject* parent, const std::string& name, const std::string& icon,
                           std::function<void()> onClick, const Place& place, pf::Color top = pf::Color::rgb(0x6d7a99),
                           pf::Color bottom = pf::Color::rgb(0x434d68));
// House label: localized (LoaclizationController), wrapped and shrunk to fit its box.
pf::Text* makeModeLabel(pf::GameObject* parent, const std::string& name, const Localized& text, const Place& place,
                        float size = 36, pf::Color color = pf::Color::white(), bool bold = false);
// A rounded, bordered card (art::roundedPanel).
pf::GameObject* makeModePanel(pf::GameObject* parent, const std::string& name, const Place& place,
                              pf::Color fill = pf::Color::rgb(0x141a33, 0.95f),
                              pf::Color border = pf::Color::rgb(0x5d7cff));

}  // namespace app
