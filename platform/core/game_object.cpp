/*
 * Keeps the object tree consistent while objects are re-parented, reordered, switched on or off
 * and destroyed. The scene's object list owns the objects; the parent and child links are plain
 * pointers. World transforms are worked out on demand by walking up the parents, whereas the
 * effective active state is cached and pushed down by refreshActive. Destroying here means
 * clearing life tokens, which makes handles read as none while the memory remains.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace pf {

namespace {
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(Scene* scene, std::string name_) : name(std::move(name_)), m_scene(scene) {}

// Handles share the token and can outlive the object, so it is cleared here even if markDestroyed
// never ran.
GameObject::~GameObject() { m_token->alive = false; }

void GameObject::attach(std::unique_ptr<Component> c) {
    c->m_object = this;
    // Taken before the move empties c. The engine is told last, when the component is already
    // linked to its object and owned by it.
    Component* raw = c.get();
    m_components.push_back(std::move(c));
    engine().componentAdded(raw);
}

void GameObject::setActive(bool on) {
    if (m_activeSelf == on) return;
    m_activeSelf = on;
    refreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
    // Sent even when an inactive parent leaves the effective state as it was; setParent, by
    // contrast, reports only a real change.
    if (!isDestroyed()) engine().activationChanged(*this);
}

void GameObject::refreshActive(bool parentActive) {
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (auto* c : m_children) c->refreshActive(m_activeInHierarchy);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(m_children.size())) return nullptr;
    return m_children[index];
}

void GameObject::detachFromParent() {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    m_parent = nullptr;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // World values depend on the current parent chain, so they must be read before detaching.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    detachFromParent();
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(this);
        if (parent->m_scene != m_scene) {
            // Follow the parent into its scene, with the whole subtree.
            std::vector<GameObject*> subtree;
            // Collected before anything moves, because the loop below changes the object lists of
            // both scenes.
            visit([&](const GameObject& o) { subtree.push_back(const_cast<GameObject*>(&o)); });
            for (GameObject* o : subtree) {
                auto& from = o->m_scene->m_objects;
                auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == o; });
                if (it != from.end()) {
                    // Only the owning pointer changes lists; the object keeps its address, so
                    // parent, child and handle pointers stay valid.
                    parent->m_scene->m_objects.push_back(std::move(*it));
                    from.erase(it);
                }
                o->m_scene = parent->m_scene;
            }
        }
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = m_parent ? m_parent->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scaled by 4 gives a local 0.5. An axis the parent
        // scales to zero cannot be divided out and takes the world value.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    bool before = m_activeInHierarchy;
    refreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
    if (before != m_activeInHierarchy && !isDestroyed()) engine().activationChanged(*this);
}

int GameObject::siblingIndex() const {
    if (m_parent) {
        auto& sib = m_parent->m_children;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    // A root's index is the number of parentless objects before it in the scene's list, which
    // holds children too.
    int i = 0;
    for (auto& o : m_scene->m_objects) {
        if (o.get() == this) return i;
        if (!o->m_parent) ++i;
    }
    return i;
}

void GameObject::setSiblingIndex(int index) {
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        // The object is already taken out, so the size is the last valid position: among three
        // siblings, index 5 becomes 2.
        index = std::clamp(index, 0, static_cast<int>(sib.size()));
        sib.insert(sib.begin() + index, this);
        return;
    }
    // Roots keep their order in the scene's object list.
    auto& objs = m_scene->m_objects;
    auto it = std::find_if(objs.begin(), objs.end(), [&](auto& u) { return u.get() == this; });
    if (it == objs.end()) return;
    auto self = std::move(*it);
    objs.erase(it);
    int roots = 0;
    auto pos = objs.begin();
    for (; pos != objs.end(); ++pos) {
        // Children in the list don't count. Moving C to index 1 in [A, child of A, B, C] passes A
        // and its child, then stops at B, giving [A, child of A, C, B].
        if ((*pos)->m_parent) continue;
        if (roots == index) break;
        ++roots;
    }
    objs.insert(pos, std::move(self));
}

// Larger than any real sibling count: it is clamped under a parent, and for a root the search runs
// to the end of the list.
void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }

// Follows the first live child with a matching name at each level and doesn't go back to try a
// later namesake. An empty path returns this object, a failed step null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : cur->m_children)
            if (!c->isDestroyed() && c->name == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const { return m_parent ? m_parent->path() + "/" + name : name; }

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

// Scales, rotates, then moves, and repeats this in each parent. With scale 2, rotation 90 and
// position (5, 0), the local point (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec2 GameObject::transformPoint(Vec2 local) const {
    Vec2 p = rotate({local.x * localScale.x, local.y * localScale.y}, localRotation) + localPosition.xy();
    return m_parent ? m_parent->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, outermost parent first: (5, 2) in that example returns to (1,
// 0). An axis with zero scale has no inverse and yields 0.
Vec2 GameObject::inverseTransformPoint(Vec2 world) const {
    Vec2 p = m_parent ? m_parent->inverseTransformPoint(world) : world;
    p = rotate(p - localPosition.xy(), -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec3 GameObject::position() const {
    if (!m_parent) return localPosition;
    Vec2 p = m_parent->transformPoint(localPosition.xy());
    // Depth simply adds up along the parents; their scale and rotation affect x and y only.
    return {p.x, p.y, m_parent->position().z + localPosition.z};
}

void GameObject::setPosition(Vec3 p) {
    if (!m_parent) {
        localPosition = p;
        return;
    }
    Vec2 lp = m_parent->inverseTransformPoint(p.xy());
    localPosition = {lp.x, lp.y, p.z - m_parent->position().z};
}

float GameObject::rotation() const { return localRotation + (m_parent ? m_parent->rotation() : 0.f); }

void GameObject::setRotation(float degrees) { localRotation = degrees - (m_parent ? m_parent->rotation() : 0.f); }

Vec3 GameObject::lossyScale() const {
    if (!m_parent) return localScale;
    Vec3 s = m_parent->lossyScale();
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

void GameObject::visit(const std::function<void(const GameObject&)>& fn) const {
    // A destroyed object hides its whole subtree from the walk.
    if (isDestroyed()) return;
    fn(*this);
    // Index loop: the callback may add children.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->visit(fn);
}

void GameObject::markDestroyed() {
    if (isDestroyed()) return;
    m_token->alive = false;
    // Components have tokens of their own, so handles to them need clearing separately.
    for (auto& c : m_components) c->m_token->alive = false;
    for (auto* c : m_children) c->markDestroyed();
}

}  // namespace pf
