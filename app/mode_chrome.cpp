/*
 * Builds the shared parts of a mode scene: camera, ads object, canvas, background, Back key, and
 * the labels, buttons and panels placed on the canvas. Each helper creates its object, attaches
 * the components and returns a pointer for the caller to adjust further. Both kinds of button
 * start from makeButtonBase, and a text button gets its caption from makeModeLabel, so
 * localization and shrinking to fit are set up in one place. A caller's own style changes have to
 * come after the helper has returned.
 */
#include "app/mode_chrome.h"

#include <algorithm>

#include "app/ads_controller.h"
#include "app/art/art.h"
#include "app/back_key.h"
#include "app/camera_constant_width.h"
#include "app/loaclization_controller.h"
#include "app/localization.h"
#include "app/text_size_group.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {

pf::Camera* addModeCamera(pf::Scene& scene, pf::Color background, float orthographicSize) {
    auto* o = scene.createObject("Main Camera");
    o->tag = "MainCamera";
    // Set back from the content at z = 0; in an orthographic view this distance does not change
    // how large things look.
    o->localPosition = {0, 0, -10};
    auto* cam = o->addComponent<pf::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = background;
    o->addComponent<CameraConstantWidth>();
    return cam;
}

AdsController* addAdsController(pf::Scene& scene) {
    return scene.createObject("AdsController")->addComponent<AdsController>();
}

pf::GameObject* makeModeCanvas(pf::Scene& scene, int sortOrder) {
    return pf::ui::makeCanvas(scene, "Canvas", sortOrder);
}

pf::UIImage* addSpaceBackground(pf::GameObject* canvas, int variant) {
    auto* img = pf::ui::makeImage(canvas, "Background", pf::ui::Place::fill(), art::spaceBackground(variant));
    // The background fills the canvas, so it must leave taps alone.
    img->raycastTarget = false;
    img->coverAspect = true;  // another screen shape cuts the edges, never squashes the planet
    // Puts it behind whatever the canvas already holds, so it may also be added after other
    // elements.
    img->gameObject().setAsFirstSibling();
    return img;
}

BackKey* addBackKey(pf::Scene& scene, std::function<void()> onBack) {
    auto* k = scene.createObject("BackKey")->addComponent<BackKey>();
    k->onBack = std::move(onBack);
    return k;
}

pf::Text* makeModeLabel(pf::GameObject* parent, const std::string& name, const Localized& text, const Place& place,
                        float size, pf::Color color, bool bold) {
    // English is only the starting text; the controller added below holds all three languages and
    // sets the chosen one.
    auto* t = pf::ui::makeText(parent, name, text.en, size, place, color, pf::HAlign::Center, bold);
    t->style.wrap = true;
    t->style.bestFit = true;
    // Keeps the lower limit from exceeding the size itself: a label of 28 may shrink to 16, while
    // one of 12 stays at 12.
    t->style.minSize = std::min(size, 16.f);
    t->raycastTarget = false;
    // Without a controller an empty label is out of reach of MainMenu::ReloadLabels, so whoever
    // fills it must also refresh it when the language changes.
    if (!text.empty()) {
        auto* lc = t->gameObject().addComponent<LoaclizationController>();
        lc->RU = text.ru;
        lc->EN = text.en;
        lc->SP = text.es;
    }
    return t;
}

namespace {
// A button object with the glossy sliced background every mode button shares.
pf::Button* makeButtonBase(pf::GameObject* parent, const std::string& name, std::function<void()> onClick,
                           const Place& place, pf::Color top, pf::Color bottom) {
    auto* o = pf::ui::makeObject(parent, name, place);
    auto* bg = o->addComponent<pf::UIImage>();
    bg->sprite = art::button(top, bottom);
    bg->sliced = true;
    auto* b = o->addComponent<pf::Button>();
    // An empty function is not added, since calling one would throw; such a button simply does
    // nothing until a listener is added.
    if (onClick) b->addListener(std::move(onClick));
    return b;
}
}  // namespace

pf::Button* makeModeButton(pf::GameObject* parent, const std::string& name, const Localized& label,
                           std::function<void()> onClick, const Place& place, pf::Color top, pf::Color bottom,
                           const std::string& icon, float textSize) {
    auto* b = makeButtonBase(parent, name, std::move(onClick), place, top, bottom);
    auto* o = &b->gameObject();
    float h = place.size.y > 0 ? place.size.y : 100;  // a stretched place has no own height
    float textLeft = 22;
    if (!icon.empty()) {
        // For a height of 140 the icon is capped at 72, since 0.56 * 140 = 78.4. Its left margin
        // is 22.4, so the text starts at 22.4 + 72 + 10 = 104.4.
        float iconSize = std::min(h * 0.56f, 72.f);
        auto* ii = pf::ui::makeImage(o, name + "Icon",
                                     pf::ui::Place::at({0, 0.5f}, {h * 0.16f + iconSize / 2, 0}, {iconSize, iconSize}),
                                     art::icon(icon), pf::Color::white(), true);
        // Taps on the icon have to reach the button behind it.
        ii->raycastTarget = false;
        textLeft = h * 0.16f + iconSize + 10;
    }
    // A size of zero or less means automatic: a height of 104 gives 37.44, and a height of 140 is
    // held at 40.
    if (textSize <= 0) textSize = std::min(40.f, h * 0.36f);
    auto* t = makeModeLabel(o, name + "Text", label, pf::ui::Place::fill(textLeft, 8, 16, 8), textSize,
                            pf::Color::white(), true);
    t->style.outlineColor = pf::Color(0, 0, 0, 0.3f);
    t->style.outlineWidth = 2;
    // Button labels never break inside a word: a long one shrinks, two lines need a "\n".
    t->style.wrap = false;
    // Sized for its longest language, so it does not change size with the language;
    // shareTextSize puts a row of buttons at one size.
    o->addComponent<TextSizeGroup>()->add(t);
    return b;
}

pf::Button* makeIconButton(pf::GameObject* parent, const std::string& name, const std::string& icon,
                           std::function<void()> onClick, const Place& place, pf::Color top, pf::Color bottom) {
    auto* b = makeButtonBase(parent, name, std::move(onClick), place, top, bottom);
    auto* o = &b->gameObject();
    // Follows the shorter side, so the icon fits a button that is not square: 96 gives 59.52.
    // Below about 65 units the floor of 40 takes over.
    float s = std::max(40.f, std::min(place.size.x, place.size.y) * 0.62f);
    auto* ii = pf::ui::makeImage(o, name + "Icon", pf::ui::Place::centre({0, 0}, {s, s}), art::icon(icon),
                                 pf::Color::white(), true);
    ii->raycastTarget = false;
    return b;
}

pf::GameObject* makeModePanel(pf::GameObject* parent, const std::string& name, const Place& place, pf::Color fill,
                              pf::Color border) {
    // The fill and border colours go into the sprite itself, so the panel's own tint stays white
    // and leaves them unchanged.
    return pf::ui::makePanel(parent, name, place, pf::Color::white(), art::roundedPanel(fill, border), true);
}

}  // namespace app
