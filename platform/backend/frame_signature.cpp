/*
 * Folds the state a picture is drawn from into one 64-bit number, so two frames can be compared
 * without rendering either. Screen size and the render system's step share go in first, then each
 * active object in the engine's iteration order. All values pass through one running hash, so
 * their order counts as well as their content. Sprites, meshes and objects enter by address, which
 * makes a signature meaningful only within one run of the process.
 */
#include "platform/backend/frame_signature.h"

#include <cstring>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pf {

namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw bytes of a value, so a type with padding or owned memory needs its own
    // overload, as strings, colours and vectors have below.
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        // The length goes in first, so the end of the text is part of the hash and the next value
        // cannot pass for more text.
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(Color c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(Vec2 v) { add(v.x), add(v.y); }
    void add(Vec3 v) { add(v.x), add(v.y), add(v.z); }
};

}  // namespace

uint64_t frameSignature(Engine& engine) {
    Hasher h;
    Vec2 screen = ui::screenSize();
    h.add(screen);
    // Objects drawn between two fixed steps move from picture to picture with no step between.
    if (auto* rs = engine.system<RenderSystem>()) h.add(rs->drawnStepShare());
    engine.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        bool drawsSomething = false;
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                h.add(cam->orthographicSize), h.add(cam->backgroundColor), h.add(cam->viewport.x),
                    h.add(cam->viewport.w);
                drawsSomething = true;
            } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
                h.add(sr->sprite.get()), h.add(sr->color), h.add(sr->flipX), h.add(sr->flipY), h.add(sr->sortingOrder);
                h.add(sr->visualOffset), h.add(sr->visualScale), h.add(sr->visualRotation), h.add(sr->alpha);
                drawsSomething = true;
            } else if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
                if (mr->material) h.add(mr->material->mainTextureOffset), h.add(mr->material->color);
                if (auto* mf = o.getComponent<MeshFilter>(); mf && mf->mesh) {
                    // A mesh is sampled by address, vertex count and its two end vertices, so the
                    // cost does not grow with its size. The empty check matters because front()
                    // and back() need at least one vertex.
                    h.add(mf->mesh.get()), h.add(mf->mesh->vertices.size());
                    if (!mf->mesh->vertices.empty())
                        h.add(mf->mesh->vertices.front()), h.add(mf->mesh->vertices.back());
                }
                drawsSomething = true;
            } else if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                h.add(g->drawColor());
                if (auto* img = dynamic_cast<UIImage*>(g)) h.add(img->sprite.get());
                if (auto* t = dynamic_cast<Text*>(g)) h.add(t->text), h.add(t->style.size), h.add(t->style.color);
                drawsSomething = true;
            } else if (auto* rt = dynamic_cast<RectTransform*>(c.get())) {
                h.add(rt->anchorMin), h.add(rt->anchorMax), h.add(rt->pivot), h.add(rt->anchoredPosition),
                    h.add(rt->sizeDelta);
            } else if (auto* cv = dynamic_cast<Canvas*>(c.get())) {
                h.add(cv->sortOrder);
            }
        }
        if (drawsSomething) {
            // Where it lands: the object's placement in the world and in its parent.
            h.add(o.position()), h.add(o.rotation()), h.add(o.lossyScale());
        }
        // Added for objects that draw nothing too, so an object that appears, goes inactive or
        // changes place in the order alters the hash.
        h.add(reinterpret_cast<uintptr_t>(&o));
    });
    return h.h;
}

}  // namespace pf
