/*
 * Builds ready-made UI elements out of a scene object, a RectTransform and the components each
 * kind needs. makeObject is the base: it refuses a null parent, creates the child and applies the
 * Place, and the other element builders reach it directly or through makePanel. A null result is
 * therefore passed up, so a caller that may hold a null parent has to check what it gets.
 * Composite builders add their child elements after the parent is placed, because they derive
 * text, image and handle sizes from the parent's rectangle. Round sprites come from a shared cache
 * keyed by colour.
 */
#include "platform/ui/ui_builders.h"

#include <map>
#include <tuple>

#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "platform/render/paint.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pf::ui {

// Overwrites all five layout fields, so nothing of an earlier placement survives. With
// Place::fill(12, 4, 12, 4) the anchors span the parent, the position is (0, 0) and the size delta
// is (-24, -8).
void Place::applyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
}

GameObject* makeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    GameObject* o = scene.createObject(name);
    o->addComponent<RectTransform>();
    o->addComponent<Canvas>()->sortOrder = sortOrder;
    return o;
}

GameObject* makeObject(GameObject* parent, const std::string& name, const Place& place) {
    if (!parent) {
        log::error("ui: '" + name + "' needs a parent on a canvas");
        return nullptr;
    }
    // The object joins the parent's scene, and the transform is placed before it is returned, so
    // callers can read rect() at once.
    GameObject* o = parent->scene()->createObject(name, parent);
    place.applyTo(*o->addComponent<RectTransform>());
    return o;
}

GameObject* makePanel(GameObject* parent, const std::string& name, const Place& place, Color color, SpriteRef sprite,
                      bool sliced) {
    GameObject* o = makeObject(parent, name, place);
    if (!o) return nullptr;
    auto* img = o->addComponent<UIImage>();
    img->color = color;
    img->sprite = std::move(sprite);
    img->sliced = sliced;
    return o;
}

UIImage* makeImage(GameObject* parent, const std::string& name, const Place& place, SpriteRef sprite, Color color,
                   bool preserveAspect) {
    GameObject* o = makeObject(parent, name, place);
    if (!o) return nullptr;
    auto* img = o->addComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->preserveAspect = preserveAspect;
    return img;
}

Text* makeText(GameObject* parent, const std::string& name, const std::string& text, float size, const Place& place,
               Color color, HAlign align, bool bold) {
    GameObject* o = makeObject(parent, name, place);
    if (!o) return nullptr;
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->style.size = size;
    t->style.color = color;
    t->style.hAlign = align;
    t->style.bold = bold;
    t->raycastTarget = false;
    return t;
}

Button* makeButton(GameObject* parent, const std::string& name, const std::string& label, std::function<void()> onClick,
                   const Place& place, Color background, Color textColor, float textSize) {
    GameObject* o = makePanel(parent, name, place, background);
    if (!o) return nullptr;
    auto* b = o->addComponent<Button>();
    // An empty function adds no listener; the button can be given one later.
    if (onClick) b->addListener(std::move(onClick));
    if (!label.empty()) {
        float h = o->getComponent<RectTransform>()->rect().h;
        // An explicit size wins. Otherwise it is 40% of the height within 14 to 44: a height of 60
        // gives 24, 20 gives 8 raised to 14, and 200 gives 80 cut to 44.
        float size = textSize > 0 ? textSize : std::clamp(h * 0.4f, 14.f, 44.f);
        Text* t = makeText(o, name + "Text", label, size, Place::fill(12, 4, 12, 4), textColor, HAlign::Center, true);
        t->style.bestFit = true;
        // Keeps the minimum at or below the starting size when the caller asks for a text smaller
        // than 14.
        t->style.minSize = std::min(size, 14.f);
    }
    return b;
}

Dropdown* makeDropdown(GameObject* parent, const std::string& name, std::vector<Dropdown::OptionData> options,
                       const Place& place, Color background, Color textColor) {
    GameObject* o = makePanel(parent, name, place, background);
    if (!o) return nullptr;
    auto* dd = o->addComponent<Dropdown>();
    bool images = false;
    // One option with an image is enough to reserve the caption image's space. This has to be read
    // before the options are moved away below.
    for (auto& opt : options) images = images || opt.image;
    dd->options = std::move(options);
    float h = o->getComponent<RectTransform>()->rect().h;
    float left = 20;
    if (images) {
        // With h = 100 the image is 90 by 60 and centred at x = 61, so its left edge is at 16; the
        // caption then starts at 16 + 90 + 16 = 122.
        float ih = h * 0.6f, iw = ih * 1.5f;
        dd->captionImage =
            makeImage(o, "Flag", Place::at({0, 0.5f}, {16 + iw / 2, 0}, {iw, ih}), nullptr, Color::white(), true);
        dd->captionImage->raycastTarget = false;
        left = 16 + iw + 16;
    }
    dd->captionText = makeText(o, "Label", "", std::clamp(h * 0.38f, 14.f, 40.f), Place::fill(left, 4, 56, 4),
                               textColor, HAlign::Left, true);
    dd->captionText->style.bestFit = true;
    // A small "▼" marks it as a list.
    makeText(o, "Arrow", "\u25BC", std::clamp(h * 0.3f, 12.f, 30.f), Place::at({1, 0.5f}, {-30, 0}, {40, h}),
             textColor);
    dd->setValueWithoutNotify(0);
    return dd;
}

SpriteRef circleSprite(Color fill, Color ring) {
    static pf::scene_caches::Cache<std::tuple<uint32_t, uint32_t>, SpriteRef> cache;
    // The key is the packed colours, so two requests that pack alike share one sprite. Treat the
    // result as shared: changing it changes each element that shows it.
    return cache.get(std::make_tuple(packRGBA(fill), packRGBA(ring)), [&] {
        const int n = 128;
        Image img(n, n);
        Painter p(img);
        p.fillCircle({n / 2.f, n / 2.f}, n / 2.f - 1, fill);
        if (ring.a > 0) p.strokeCircle({n / 2.f, n / 2.f}, n / 2.f - 4, 5, ring);
        return Sprite::fromImage("ui-circle", std::move(img));
    });
}

Joystick* makeJoystick(GameObject* parent, const std::string& name, const Place& place) {
    GameObject* o = makeObject(parent, name, place);
    if (!o) return nullptr;
    auto* bg = o->addComponent<UIImage>();
    bg->sprite = circleSprite(Color(1, 1, 1, 0.18f), Color(1, 1, 1, 0.45f));
    auto* js = o->addComponent<Joystick>();
    Rect r = o->getComponent<RectTransform>()->rect();
    // The handle is a square of 42% of the shorter side: an area of 200 by 160 gives about 67.
    float hs = std::min(r.w, r.h) * 0.42f;
    UIImage* handle = makeImage(o, "Handle", Place::centre({0, 0}, {hs, hs}), circleSprite(Color(1, 1, 1, 0.75f)));
    // Presses on the handle fall through to the background, which belongs to the object that
    // carries the Joystick.
    handle->raycastTarget = false;
    js->handle = handle->gameObject().getComponent<RectTransform>();
    return js;
}

}  // namespace pf::ui
