/*
 * Turns pointer changes into component hooks and decides which element a screen point belongs to.
 * preUpdate handles the Back key, then feeds each new change to down, move or up. down raycasts
 * and stores a Press under the pointer id; move and up look that Press up and report to its
 * target, wherever the pointer is by then. Hooks are free to remove objects or change the scene,
 * so targets are held by Ref and looked up again after a hook has run. Raycasting and the Back
 * search share one walk, collect, whose order is the draw order.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <functional>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/closes_on_back.h"
#include "platform/ui/graphic.h"
#include "platform/ui/hit_shape.h"
#include "platform/ui/rect_transform.h"

namespace pf {

namespace {

// Components of `obj` that take pointer events, held by handles: a hook may remove any of
// them (or the object) while the others still wait for theirs.
std::vector<Ref<Component>> pointerComponents(GameObject& obj) {
    std::vector<Ref<Component>> out;
    for (auto& c : obj.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && c->wantsPointer()) out.emplace_back(c.get());
    return out;
}

// Same test as pointerComponents without building the list; the two must agree, or raycast could
// name a handler that send finds nothing to call on.
bool takesPointers(const GameObject& obj) {
    for (auto& c : obj.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && c->wantsPointer()) return true;
    return false;
}

void send(GameObject* obj, void (Component::*hook)(const PointerEvent&), const PointerEvent& e) {
    if (!obj || obj->isDestroyed()) return;
    for (auto& c : pointerComponents(*obj))
        if (Component* p = c.get(); p && p->isActiveAndEnabled()) (p->*hook)(e);
}

struct Placed {
    // A bare pointer, good only until the next hook runs; these lists are used up within a single
    // search.
    GameObject* obj;
    Rect rect;  // canvas units
};

// Depth-first in draw order below a canvas root with each rectangle worked out on the way
// down, skipping inactive branches and nested canvases (they draw on their own).
void collect(GameObject& obj, bool isRoot, Rect parentRect, std::vector<Placed>& out) {
    if (!obj.activeInHierarchy() || obj.isDestroyed()) return;
    if (!isRoot)
        if (auto* c = obj.getComponent<Canvas>(); c && c->enabled()) return;
    Rect r = parentRect;
    if (!isRoot)
        if (auto* rt = obj.getComponent<RectTransform>()) r = rt->placeIn(parentRect);
    // A parent is added before its children, so reading the list backwards meets the topmost
    // element first.
    out.push_back({&obj, r});
    for (GameObject* ch : obj.children()) collect(*ch, false, r, out);
}

}  // namespace

std::vector<Canvas*> UISystem::canvasesInDrawOrder() {
    std::vector<Canvas*> out;
    Engine* e = Engine::current();
    // With no current engine the list is empty, so raycast hits nothing and render draws nothing.
    if (!e) return out;
    e->forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* c = o.getComponent<Canvas>(); c && c->isActiveAndEnabled()) out.push_back(c);
    });
    // Stable, so canvases of equal sortOrder keep the order of the object walk. raycast reads this
    // list in reverse and so prefers the later of two equals.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UISystem::Hit UISystem::raycast(Vec2 screen) const {
    Hit hit;
    auto canvases = canvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        // Each canvas has its own mapping, so the point is converted again for each one.
        Vec2 p = c->screenToCanvas(screen);
        std::vector<Placed> order;
        Vec2 size = c->size();
        collect(c->gameObject(), true, {0, 0, size.x, size.y}, order);
        for (auto o = order.rbegin(); o != order.rend(); ++o) {
            if (!o->rect.contains(p)) continue;
            bool target = false;
            for (auto& comp : o->obj->components())
                if (auto* g = dynamic_cast<Graphic*>(comp.get());
                    g && !g->isDestroyed() && g->raycastTarget && g->isActiveAndEnabled())
                    target = true;
            // Elements without an active raycast target are see-through: the search goes on to
            // what lies beneath them.
            if (!target) continue;
            if (auto* shape = o->obj->getComponent<HitShape>();
                shape && shape->isActiveAndEnabled() && !shape->contains(o->rect, p))
                continue;
            hit.element = o->obj;
            hit.canvas = c;
            // Climbs from the element to the first ancestor that takes pointers. If there is none,
            // the hit still stands with a null handler, so an inert panel blocks what is behind
            // it.
            for (GameObject* h = o->obj; h; h = h->parent())
                if (takesPointers(*h)) {
                    hit.handler = h;
                    break;
                }
            return hit;
        }
    }
    return hit;
}

bool UISystem::screenRectOf(const GameObject& obj, Rect& out) {
    if (!obj.getComponent<RectTransform>() && !obj.getComponent<Canvas>()) return false;
    Rect r;
    if (!layoutRectOf(obj, r)) return false;
    Canvas* c = obj.getComponentInParent<Canvas>();
    if (!c) return false;
    // Canvas units of that canvas → reference units of the root mapping.
    Vec2 a = ui::screenToReference(c->canvasToScreen({r.x, r.y}));
    Vec2 b = ui::screenToReference(c->canvasToScreen({r.x + r.w, r.y + r.h}));
    out = {a.x, a.y, b.x - a.x, b.y - a.y};
    return true;
}

ClosesOnBack* UISystem::topmostClosesOnBack() {
    ClosesOnBack* top = nullptr;
    for (Canvas* c : canvasesInDrawOrder()) {
        std::vector<Placed> order;
        Vec2 size = c->size();
        collect(c->gameObject(), true, {0, 0, size.x, size.y}, order);
        // Later entries overwrite earlier ones, across canvases too, so what remains is the open
        // panel drawn last.
        for (const Placed& o : order)
            if (auto* b = o.obj->getComponent<ClosesOnBack>(); b && b->isActiveAndEnabled()) top = b;
    }
    return top;
}

void UISystem::preUpdate() {
    // Back closes the topmost open panel first, and goes no further.
    if (Input::backPressed())
        if (ClosesOnBack* top = topmostClosesOnBack()) {
            // Consumed before the panel closes, so code that runs afterwards in this frame does
            // not see the same key press.
            Input::consumeKeyDown(Key::Back);
            if (top->close) {
                auto close = top->close;  // the call may remove the panel
                close();
            } else {
                top->gameObject().setActive(false);
            }
        }
    // A new input frame starts a new list of changes, so the read position returns to zero.
    if (Input::inputFrame() != m_inputFrame) {
        m_inputFrame = Input::inputFrame();
        m_changesRead = 0;
    }
    // Only the changes not yet dispatched: two engine frames within one input frame must
    // not click twice. Copied, as a handler may feed input (a scripted press).
    const auto& all = Input::pointerChanges();
    if (m_changesRead >= all.size()) return;
    std::vector<PointerChange> changes(all.begin() + static_cast<long>(m_changesRead), all.end());
    // Advanced before dispatch. If 3 changes exist and 1 was read, 2 are handled now; one added by
    // a handler waits for a later call instead of being run inside this loop.
    m_changesRead = all.size();
    for (const PointerChange& ch : changes) {
        switch (ch.kind) {
            case PointerChange::Kind::Down: down(ch); break;
            case PointerChange::Kind::Move: move(ch.pointerId, ch.position); break;
            case PointerChange::Kind::Up: up(ch.pointerId, ch.position, false); break;
            case PointerChange::Kind::Cancel: up(ch.pointerId, ch.position, true); break;
        }
    }
}

void UISystem::down(const PointerChange& ch) {
    const int id = ch.pointerId;
    const Vec2 screen = ch.position;
    Hit h = raycast(screen);
    // A press on a UI element is the UI's, never also the game's.
    if (h.element) Input::takeByUI(ch);
    // A press is stored even when nothing was hit or nothing handles it; its target is then null,
    // and move and up do nothing with it.
    Press p;
    p.target = h.handler;
    p.canvas = h.canvas;
    p.pressPos = p.lastPos = h.canvas ? h.canvas->screenToCanvas(screen) : ui::screenToReference(screen);
    // Stored before the hook runs, so a hook that removes the target also drops the press through
    // objectRemoved.
    m_presses[id] = p;
    if (h.handler) send(h.handler, &Component::onPointerDown, {p.pressPos, {}, id, p.pressPos});
}

void UISystem::move(int id, Vec2 screen) {
    auto it = m_presses.find(id);
    if (it == m_presses.end()) return;
    Press& p = it->second;
    GameObject* target = p.target.get();
    if (!target) return;
    Canvas* c = p.canvas.get();
    Vec2 pos = c ? c->screenToCanvas(screen) : ui::screenToReference(screen);
    Vec2 delta = pos - p.lastPos;
    // Updated below the threshold too, so a delta covers one step and not the whole travel. With
    // threshold 6, moves to 4 and then 7 start the drag on the second one with a delta of 3;
    // pressPos gives the full distance.
    p.lastPos = pos;
    PointerEvent e{pos, delta, id, p.pressPos};
    if (!p.dragging) {
        if ((pos - p.pressPos).length() < dragThreshold) return;
        p.dragging = true;
        // The move that starts a drag sends both hooks with the same event: begin first, then
        // drag.
        send(target, &Component::onBeginDrag, e);
    }
    // The press may have been dropped by the begin-drag hook (scene change, removal).
    it = m_presses.find(id);
    if (it == m_presses.end() || !it->second.target) return;
    send(it->second.target.get(), &Component::onDrag, e);
}

void UISystem::up(int id, Vec2 screen, bool cancelled) {
    auto it = m_presses.find(id);
    if (it == m_presses.end()) return;
    // Copied and erased before any hook, so the pointer counts as released for them and a hook
    // that clears presses cannot invalidate what is used below.
    Press p = it->second;
    m_presses.erase(it);
    GameObject* target = p.target.get();
    if (!target) return;
    Canvas* c = p.canvas.get();
    Vec2 pos = c ? c->screenToCanvas(screen) : ui::screenToReference(screen);
    PointerEvent e{pos, pos - p.lastPos, id, p.pressPos};
    send(target, &Component::onPointerUp, e);
    if (!cancelled) {
        // Cast after the release hook, so the click is judged on the UI as that hook left it. The
        // release must land on the same handler, though not on the same element. A press that
        // became a drag can still click; a cancelled one cannot.
        Hit h = raycast(screen);
        if (h.handler && h.handler == p.target.get()) send(h.handler, &Component::onPointerClick, e);
    }
    // End-drag comes last, and is sent on cancel as well, so a begun drag is closed as long as its
    // target lives.
    if (p.dragging && p.target) send(p.target.get(), &Component::onEndDrag, e);
}

void UISystem::objectRemoved(GameObject& obj) {
    for (auto it = m_presses.begin(); it != m_presses.end();) {
        // Compares the stored address without asking whether the object is still alive, as it is
        // being removed. Erasing yields the next iterator, so the loop advances in one branch or
        // the other.
        if (it->second.target.raw() == &obj) it = m_presses.erase(it);
        else ++it;
    }
}

}  // namespace pf
