/*
 * Turns the active sprites and meshes of the current engine's objects into Renderer calls, once
 * per camera. Fixed steps and frame ends are passed on to the tracked Interpolates, which a render
 * then asks how far objects and texture offsets stand from their actual values at the elapsed
 * share of the step. Those shifts are gathered once into a Drawn before any camera is drawn, so
 * all cameras show the same moment. Sprite placement is shared by drawing and the bounds query,
 * which keeps pivot, flips and visual offsets alike in both.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/camera.h"
#include "platform/render/interpolate.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace pf {

namespace {

// Counter-clockwise where y points up: (1, 0) by 90 degrees gives (0, 1).
Vec2 rotated(Vec2 v, float degrees) {
    float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a sprite renderer puts its sprite in the world, motion offsets included.
struct SpritePlacement {
    Vec2 center;         // world
    Vec2 size;           // world units, positive
    float rotation = 0;  // degrees, counter-clockwise
    bool flipX = false, flipY = false;
};

// Returns false, leaving `out` untouched, when there is no sprite or no texture.
bool placeSprite(const SpriteRenderer& sr, SpritePlacement& out) {
    if (!sr.sprite || !sr.sprite->texture) return false;
    const GameObject& o = sr.gameObject();
    Vec2 pos = o.position().xy();
    Vec3 ls = o.lossyScale();
    Vec2 scale{ls.x * sr.visualScale.x, ls.y * sr.visualScale.y};
    // With a visual root, the object's position is scaled and turned about the root, so parts
    // sharing that root and the same visual values move as one figure. Without it only the
    // sprite's own size and angle change.
    if (const GameObject* root = sr.visualRoot.get()) {
        Vec2 rp = root->position().xy();
        Vec2 rel = pos - rp;
        pos = rp + rotated({rel.x * sr.visualScale.x, rel.y * sr.visualScale.y}, sr.visualRotation);
    }
    pos += sr.visualOffset;
    out.rotation = o.rotation() + sr.visualRotation;
    Vec2 ws = sr.sprite->worldSize();
    out.size = {ws.x * std::abs(scale.x), ws.y * std::abs(scale.y)};
    // A negative scale mirrors too, so it cancels a set flip: flipX with scale.x = -1 draws
    // unflipped. The size above takes the absolute value because the sign is carried here.
    out.flipX = sr.flipX != (scale.x < 0);
    out.flipY = sr.flipY != (scale.y < 0);
    // Flips mirror about the pivot, so the pivot stays on the object's position.
    Vec2 piv = sr.sprite->pivot;
    // Vector from pivot to centre before rotation. With pivot (0, 0) and size 2 by 1 it is (1,
    // 0.5); flipped in x it becomes (-1, 0.5), which puts the sprite on the other side of its
    // pivot.
    Vec2 local{(0.5f - piv.x) * out.size.x * (out.flipX ? -1.f : 1.f),
               (0.5f - piv.y) * out.size.y * (out.flipY ? -1.f : 1.f)};
    out.center = pos + rotated(local, out.rotation);
    return true;
}

// Where interpolated objects and scrolling materials are drawn in this picture.
struct Drawn {
    std::unordered_map<const GameObject*, Vec2> places;  // drawn minus actual, non-zero only
    std::unordered_map<const Material*, Vec2> textureOffsets;

    // The nearest object with an entry, starting at `o` itself, decides; offsets further up are
    // not added to it. Children thus follow a shifted parent.
    Vec2 offsetOf(const GameObject& o) const {
        if (places.empty()) return {0, 0};
        for (const GameObject* x = &o; x; x = x->parent())
            if (auto it = places.find(x); it != places.end()) return it->second;
        return {0, 0};
    }
};

struct Drawable {
    int sortingOrder;
    float z;
    int order;
    SpriteRenderer* sprite;
    MeshRenderer* mesh;
};

void drawSprite(Renderer& r, const Camera& cam, SpriteRenderer& sr, const Drawn& drawn) {
    SpritePlacement p;
    if (!placeSprite(sr, p)) return;
    p.center += drawn.offsetOf(sr.gameObject());
    float ppu = cam.pixelsPerUnit();
    Vec2 c = cam.worldToScreenPoint({p.center, 0});
    Vec2 px = p.size * ppu;
    Color tint = sr.color;
    // Only the fade is clamped; it multiplies the colour's own alpha, so 0.5 on a half-transparent
    // colour gives 0.25.
    tint.a *= std::clamp(sr.alpha, 0.f, 1.f);
    r.drawSprite(*sr.sprite, {c.x - px.x / 2, c.y - px.y / 2, px.x, px.y}, tint, -p.rotation, p.flipX, p.flipY);
}

void drawMesh(Renderer& r, const Camera& cam, MeshRenderer& mr, const Drawn& drawn) {
    auto* filter = mr.gameObject().getComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return;
    const Mesh& m = *filter->mesh;
    const GameObject& o = mr.gameObject();
    Material fallback;
    const Material& mat = mr.material ? *mr.material : fallback;
    Vec2 texOffset = mat.mainTextureOffset;
    if (auto it = drawn.textureOffsets.find(&mat); it != drawn.textureOffsets.end()) texOffset = it->second;
    Vec2 shift = drawn.offsetOf(o);
    // Kept between calls so that its capacity is reused; the contents are rebuilt for each mesh
    // and camera.
    thread_local std::vector<Vertex> verts;
    verts.clear();
    verts.reserve(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vec2 w = o.transformPoint(m.vertices[i].xy()) + shift;
        // Vertices beyond the end of the uv list take (0, 0) before scale and offset.
        Vec2 uv = i < m.uv.size() ? m.uv[i] : Vec2{0, 0};
        uv = {uv.x * mat.mainTextureScale.x + texOffset.x, uv.y * mat.mainTextureScale.y + texOffset.y};
        // Texture rows run top-down, texture coordinates bottom-up.
        verts.push_back({cam.worldToScreenPoint({w, 0}), mat.color, {uv.x, 1 - uv.y}});
    }
    r.drawGeometry(mat.mainTexture.get(), verts, m.triangles);
}

}  // namespace

// Tracking twice has no effect, so an Interpolate is never stepped twice in one fixed step. The
// pointer is not owned: untrack it before the object goes away.
void RenderSystem::track(Interpolate& i) {
    if (std::find(m_interpolated.begin(), m_interpolated.end(), &i) == m_interpolated.end())
        m_interpolated.push_back(&i);
}

void RenderSystem::untrack(Interpolate& i) {
    m_interpolated.erase(std::remove(m_interpolated.begin(), m_interpolated.end(), &i), m_interpolated.end());
}

// The list is iterated directly, so stepped() must not track or untrack; the same holds for
// settle() below.
void RenderSystem::fixedStep(float) {
    for (Interpolate* i : m_interpolated) i->stepped();
}

void RenderSystem::endFrame() {
    for (Interpolate* i : m_interpolated) i->settle();
}

// An accumulator of 0.005 with a step of 0.02 gives 0.25. The lower bound on the step avoids
// dividing by zero, and without an engine the share is 1.
float RenderSystem::stepShare() const {
    Engine* e = Engine::current();
    if (!e) return 1;
    const Time& t = e->time();
    float step = std::max(1e-4f, t.fixedDeltaTime);
    return std::clamp(static_cast<float>(t.fixedAccumulator / step), 0.f, 1.f);
}

Vec2 RenderSystem::drawnTextureOffset(const Material& m) const {
    float share = stepShare();
    for (Interpolate* i : m_interpolated)
        for (size_t k = 0; k < i->materials.size(); ++k)
            if (i->materials[k].get() == &m) return i->drawnTextureOffset(k, share);
    return m.mainTextureOffset;
}

// The share lies in 0 to 1, so -1 cannot be mistaken for one.
float RenderSystem::drawnStepShare() const {
    for (Interpolate* i : m_interpolated)
        if (i->between()) return stepShare();
    return -1;
}

void RenderSystem::render(Renderer& r) {
    Engine* e = Engine::current();
    if (!e) return;
    Drawn drawn;
    if (!m_interpolated.empty()) {
        float share = stepShare();
        for (Interpolate* i : m_interpolated) {
            Vec2 d = i->drawnOffset(share);
            if (d != Vec2{0, 0}) drawn.places[&i->gameObject()] = d;
            for (size_t k = 0; k < i->materials.size(); ++k)
                if (const Material* m = i->materials[k].get())
                    drawn.textureOffsets[m] = i->drawnTextureOffset(k, share);
        }
    }
    std::vector<Camera*> cameras;
    std::vector<Drawable> items;
    // Counts drawables in visiting order. Being unique, it settles every remaining tie, so the
    // unstable sort of the items still gives the same order each time.
    int order = 0;
    e->forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components()) {
            if (c->isDestroyed() || !c->enabled()) continue;
            Component* raw = c.get();
            if (auto* cam = dynamic_cast<Camera*>(raw)) cameras.push_back(cam);
            else if (auto* sr = dynamic_cast<SpriteRenderer*>(raw))
                items.push_back({sr->sortingOrder, o.position().z, order++, sr, nullptr});
            else if (auto* mr = dynamic_cast<MeshRenderer*>(raw))
                items.push_back({mr->sortingOrder, o.position().z, order++, nullptr, mr});
        }
    });
    // Stable, so cameras of equal depth keep their visiting order; a later one paints over an
    // earlier one where their viewports overlap.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    for (Camera* cam : cameras) {
        Rect vp = cam->pixelRect();
        // The clip is set before the background fill and lifted after the last item, so it does
        // not carry over to whatever is drawn after this camera.
        r.setClip(vp);
        r.fillRect(vp, cam->backgroundColor);
        for (auto& d : items) {
            if (d.sprite) drawSprite(r, *cam, *d.sprite, drawn);
            else drawMesh(r, *cam, *d.mesh, drawn);
        }
        r.setClip(std::nullopt);
    }
}

bool RenderSystem::screenRectOf(const GameObject& obj, Rect& out) {
    if (!obj.activeInHierarchy()) return false;
    Camera* cam = Camera::main();
    if (!cam) return false;
    // Starts as an inverted box: x0 > x1 means no point has been added, which the mesh branch and
    // the final return both test.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](Vec2 world) {
        Vec2 s = cam->worldToScreenPoint({world, 0});
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    };
    if (auto* sr = obj.getComponent<SpriteRenderer>(); sr && sr->enabled()) {
        SpritePlacement p;
        if (placeSprite(*sr, p)) {
            // All four corners are turned before being added, so the result is the upright box
            // around a rotated sprite: 2 by 1 at 90 degrees spans 1 by 2.
            for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
                add(p.center + rotated({corner.x * p.size.x / 2, corner.y * p.size.y / 2}, p.rotation));
        }
    }
    // The mesh counts only when no sprite gave bounds.
    if (auto* mr = obj.getComponent<MeshRenderer>(); mr && mr->enabled() && x0 > x1) {
        auto* filter = obj.getComponent<MeshFilter>();
        if (filter && filter->mesh)
            for (const Vec3& v : filter->mesh->vertices) add(obj.transformPoint(v.xy()));
    }
    if (x0 > x1) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace pf
