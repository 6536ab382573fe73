/*
 * Keeps a selected index in step with its caption and builds the option list anew each time it
 * opens. show() creates a separate overlay canvas holding a blocker and one button per option;
 * hide() destroys that whole overlay, and m_list is the only record of it being open. A tapped
 * option goes through pick() to setValue(), which updates the caption before the listeners run,
 * and then the list closes.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/paint.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/closes_on_back.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"

namespace pf {

namespace {

// Catches a press anywhere outside the opened list and closes it; the press goes no
// further, as a player expects from an open list.
class ListBlocker : public Component {
public:
    std::function<void()> onPress;
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override {
        if (onPress) onPress();
    }
};

}  // namespace

// Tells the setters whether to go on; a refused index leaves the value and caption untouched. With
// no options every index is refused, 0 included.
bool Dropdown::validIndex(int index, const char* what) const {
    if (index >= 0 && index < static_cast<int>(options.size())) return true;
    log::warning(std::string("Dropdown '") + gameObject().name + "': " + what + " index " + std::to_string(index) +
                 " is out of range (" + std::to_string(options.size()) + " options); kept " + std::to_string(m_value));
    return false;
}

void Dropdown::setValue(int index) {
    if (!validIndex(index, "setValue")) return;
    if (index == m_value) {
        // Choosing the current index again still redraws the caption, since the option's text or
        // image may have been edited in place.
        refreshShownValue();
        return;
    }
    m_value = index;
    refreshShownValue();
    auto listeners = onValueChanged;  // a listener may change the list of listeners
    for (auto& fn : listeners)
        if (fn) fn(index);
}

void Dropdown::setValueWithoutNotify(int index) {
    if (!validIndex(index, "setValueWithoutNotify")) return;
    m_value = index;
    refreshShownValue();
}

// Copies the selected option into the caption. If options is empty or has shrunk below m_value,
// the old caption stays and nothing is logged, unlike in the setters.
void Dropdown::refreshShownValue() {
    if (m_value < 0 || m_value >= static_cast<int>(options.size())) return;
    const OptionData& o = options[static_cast<size_t>(m_value)];
    if (captionText) captionText->text = o.text;
    if (captionImage) captionImage->sprite = o.image;
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (isExpanded()) hide();
    else show();
}

void Dropdown::pick(int index) {
    setValue(index);
    hide();
}

void Dropdown::show() {
    if (isExpanded() || !interactable || !isActiveAndEnabled()) return;
    if (options.empty()) {
        log::warning("Dropdown '" + gameObject().name + "' has no options to show");
        return;
    }
    Scene* scene = gameObject().scene();
    auto* myRt = gameObject().getComponent<RectTransform>();
    Canvas* myCanvas = gameObject().getComponentInParent<Canvas>();
    // All the refusals come before the first object is created, so a failed show() leaves no
    // half-built overlay behind.
    if (!scene || !myRt || !myCanvas) {
        log::warning("Dropdown '" + gameObject().name + "' is not placed on a canvas; cannot open");
        return;
    }

    GameObject* overlay = ui::makeCanvas(*scene, gameObject().name + "List", overlaySortOrder);
    m_list = overlay;
    Canvas* oc = overlay->getComponent<Canvas>();

    // The drop-down's rectangle in the overlay's units (the two canvases may scale apart).
    Rect r = myRt->rect();
    // Screen pixels are the common ground: corners go from this canvas to pixels, then to overlay
    // units. At scales 1.5 and 1, x = 100 becomes 150.
    Vec2 a = oc->screenToCanvas(myCanvas->canvasToScreen({r.x, r.y}));
    Vec2 b = oc->screenToCanvas(myCanvas->canvasToScreen({r.x + r.w, r.y + r.h}));
    Rect own{a.x, a.y, b.x - a.x, b.y - a.y};

    // The callbacks below are stored on overlay objects, not on this one, so they hold a Ref and
    // test it before each use instead of keeping a bare pointer.
    Ref<Dropdown> self(this);
    overlay->addComponent<ClosesOnBack>()->close = [self] {
        if (self) self->hide();
    };
    auto* blocker = ui::makePanel(overlay, "Blocker", ui::Place::fill(), Color::clear());
    blocker->addComponent<ListBlocker>()->onPress = [self] {
        if (self) self->hide();
    };

    const float pad = 6;
    // Without an explicit height, rows match the closed drop-down but are at least 40 units high,
    // so a thin control still gets rows that can be tapped.
    const float itemH = itemHeight > 0 ? itemHeight : std::max(40.f, own.h);
    const int n = static_cast<int>(options.size());
    const float listH = n * itemH + 2 * pad;
    Vec2 area = oc->size();
    float y = own.y + own.h;
    // For a 60-unit control at y = 1100 in a 1280-unit area, five options need 5 * 60 + 12 = 312.
    // Opening down would reach 1472, so the list starts at 1100 - 312 = 788.
    if (y + listH > area.y && own.y - listH >= 0) y = own.y - listH;  // no room below: open upwards
    // With too little room either way the list slides up to stay on screen, and one taller than
    // the area starts at 0. The inner max keeps the upper bound from falling below the lower,
    // which std::clamp requires.
    y = std::clamp(y, 0.f, std::max(0.f, area.y - listH));

    ui::Place listPlace{{0, 0}, {0, 0}, {0, 0}, {own.x, y}, {own.w, listH}};
    GameObject* panel = ui::makePanel(overlay, "Items", listPlace, listColor, listSprite, true);

    float textSize = captionText ? captionText->style.size : itemH * 0.4f;
    bool bold = captionText && captionText->style.bold;
    for (int i = 0; i < n; ++i) {
        const OptionData& o = options[static_cast<size_t>(i)];
        // Rows span the panel's width less the padding on both sides. With itemH = 60 they start
        // at 6, 66, 126 and are 56 high, leaving gaps of 4.
        ui::Place itemPlace{{0, 0}, {1, 0}, {0.5f, 0}, {0, pad + i * itemH}, {-2 * pad, itemH - 4}};
        GameObject* item = ui::makePanel(panel, o.text, itemPlace, i == m_value ? shade(itemColor, -0.12f) : itemColor,
                                         itemSprite, true);
        auto* btn = item->addComponent<Button>();
        btn->addListener([self, i] {
            if (self) self->pick(i);
        });
        float textLeft = 20;
        if (o.image) {
            float ih = (itemH - 4) * 0.62f;
            float iw = ih * 1.5f;
            // Not a raycast target, so the picture does not catch the pointer in place of the
            // row's button.
            ui::makeImage(item, "Item Image", ui::Place::at({0, 0.5f}, {16 + iw / 2, 0}, {iw, ih}), o.image,
                          Color::white(), true)
                ->raycastTarget = false;
            textLeft = 16 + iw + 16;
        }
        Text* t = ui::makeText(item, "Item Label", o.text, textSize, ui::Place::fill(textLeft, 2, 12, 2), itemTextColor,
                               HAlign::Left, bold);
        t->style.bestFit = true;
    }
}

void Dropdown::hide() {
    if (GameObject* l = m_list.get()) Component::destroy(l);
    m_list = nullptr;
}

}  // namespace pf
