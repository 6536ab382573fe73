// Drawing half of UISystem, apart from the event half so logic-only code and tests need
// no renderer.
#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pf {

namespace {

// Canvas units → screen pixels: p ↦ offset + scale·p per axis. Each element's local scale
// shrinks or grows it and its children about its pivot.
struct Xform {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    Vec2 apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    // Maps two opposite corners and sorts them, because a negative scale swaps them. With scale -1
    // and offset 0, x = 10 and w = 20 map to -10 and -30, giving x = -30 and w = 20.
    Rect apply(Rect r) const {
        Vec2 a = apply(Vec2{r.x, r.y});
        Vec2 b = apply(Vec2{r.x + r.w, r.y + r.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

// Largest rectangle of the given width-to-height ratio that fits the box, centred. A 200 by 100
// box with aspect 1 first tries 200 by 200, is too tall, and ends as 100 by 100 moved 50 to the
// right. A degenerate box or aspect returns the box unchanged.
Rect fitAspect(Rect box, float aspect) {
    if (aspect <= 0 || box.w <= 0 || box.h <= 0) return box;
    float w = box.w, h = box.w / aspect;
    if (h > box.h) {
        h = box.h;
        w = h * aspect;
    }
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

void drawImage(Renderer& r, const UIImage& img, Rect dst, float uiScale, float degrees) {
    Color c = img.drawColor();
    if (c.a <= 0) return;
    // Without a texture the element is a plain coloured rectangle, which is how a panel without a
    // sprite is drawn.
    if (!img.sprite || !img.sprite->texture) {
        r.fillRect(dst, c);
        return;
    }
    const Sprite& s = *img.sprite;
    if (img.sliced) {
        // A larger multiplier makes the slice scale smaller: uiScale 2 with multiplier 4 gives
        // 0.5. The floor of 0.01 prevents a division by zero.
        float k = uiScale / std::max(0.01f, img.pixelsPerUnitMultiplier);
        r.drawSliced(s, dst, c, k);
        return;
    }
    if (img.preserveAspect) {
        Rect px = s.pixelRect();
        if (px.h > 0) dst = fitAspect(dst, px.w / px.h);
    }
    // Cover fills dst and cuts the sprite instead of shrinking it. For a 200 by 100 dst and a 100
    // by 100 sprite, want is 2 and have is 1, so the crop keeps the full width and the middle 50
    // rows, from y + 25. Ratios within 0.1% are drawn uncut.
    if (img.coverAspect && dst.w > 0 && dst.h > 0) {
        Rect px = s.pixelRect();
        float want = dst.w / dst.h, have = px.h > 0 ? px.w / px.h : want;
        if (std::abs(want - have) > have * 1e-3f) {
            // Whole texture pixels, so the cut never blurs a row or column at its edge.
            Rect crop = px;
            if (want > have) {
                crop.h = std::max(1.f, std::round(px.w / want));
                crop.y = px.y + std::floor((px.h - crop.h) / 2);
            } else {
                crop.w = std::max(1.f, std::round(px.h * want));
                crop.x = px.x + std::floor((px.w - crop.w) / 2);
            }
            auto& cut = img.coverSprite;
            // The cropped copy is kept on the image and rebuilt when the texture or the crop
            // changes, so a steady layout allocates nothing per frame.
            if (!cut || cut->texture != s.texture || !(cut->rect == crop)) {
                cut = std::make_shared<Sprite>(s);
                cut->rect = crop;
            }
            r.drawSprite(*cut, dst, c, degrees);
            return;
        }
    }
    r.drawSprite(s, dst, c, degrees);
}

void drawText(Renderer& r, const Text& t, Rect dst, float uiScale) {
    if (t.text.empty()) return;
    // Works on a copy, since the scaled sizes are for this draw; writing them back would make the
    // text grow or shrink every frame.
    TextStyle st = t.style;
    st.color = st.color * t.drawColor();
    if (st.color.a <= 0) return;
    st.size *= uiScale;
    st.minSize *= uiScale;
    st.outlineWidth *= uiScale;
    st.outlineColor = st.outlineColor * Color(1, 1, 1, t.drawColor().a);
    r.drawText(t.text, st, dst);
}

// Rectangles stay in unscaled canvas units down the tree, while scaling accumulates in the
// transform; mixing the two would apply a scale twice. The canvas root takes the given rectangle
// as it is and ignores its own local scale and rotation.
void drawTree(Renderer& r, GameObject& obj, bool isRoot, Xform parent, Rect parentRect) {
    if (!obj.activeInHierarchy() || obj.isDestroyed()) return;
    if (!isRoot)
        if (auto* c = obj.getComponent<Canvas>(); c && c->enabled()) return;  // drawn in its own turn
    Rect rect = parentRect;
    if (!isRoot)
        if (auto* rt = obj.getComponent<RectTransform>()) rect = rt->placeIn(parentRect);
    Xform x = parent;
    Vec3 ls = obj.localScale;
    if (!isRoot && (ls.x != 1 || ls.y != 1)) {
        Vec2 pivot{rect.x + rect.w / 2, rect.y + rect.h / 2};
        if (auto* rt = obj.getComponent<RectTransform>())
            pivot = {rect.x + rt->pivot.x * rect.w, rect.y + rt->pivot.y * rect.h};
        // x(p) = parent(pivot + k·(p − pivot))
        x.offset = parent.apply(Vec2{pivot.x * (1 - ls.x), pivot.y * (1 - ls.y)});
        x.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    }
    Rect dst = x.apply(rect);
    // Fonts and slices need one number, so the smaller axis is used and uneven scaling cannot make
    // them outgrow the rectangle's tighter side.
    float uiScale = std::min(std::abs(x.scale.x), std::abs(x.scale.y));
    // World rotation is counter-clockwise; the screen turns clockwise with y down.
    float degrees = isRoot ? 0 : -obj.localRotation;
    for (auto& c : obj.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* img = dynamic_cast<UIImage*>(c.get())) drawImage(r, *img, dst, uiScale, degrees);
        else if (auto* t = dynamic_cast<Text*>(c.get())) drawText(r, *t, dst, uiScale);
    }
    for (GameObject* ch : obj.children()) drawTree(r, *ch, false, x, rect);
}

}  // namespace

void UISystem::render(Renderer& r) {
    for (Canvas* c : canvasesInDrawOrder()) {
        Xform x{{0, 0}, {c->scaleFactor(), c->scaleFactor()}};
        Vec2 s = c->size();
        drawTree(r, c->gameObject(), true, x, {0, 0, s.x, s.y});
    }
}

}  // namespace pf
