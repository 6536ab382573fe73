#include "platform/backend/dump.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pf {

using nlohmann::json;

namespace {

Rect toReference(Rect px) {
    Vec2 a = ui::screenToReference({px.x, px.y});
    Vec2 b = ui::screenToReference({px.x + px.w, px.y + px.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Screen bounds of an object's contact shapes, as the main camera sees them.
bool colliderScreenRect(const GameObject& obj, Rect& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto grow = [&](Vec2 world) {
        Vec2 p = cam->worldToScreenPoint({world.x, world.y, 0});
        if (!any) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            any = true;
        }
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    for (auto* c : obj.getComponents<Collider>()) {
        if (!c->enabled()) continue;
        Collider::Shape sh = c->shape();
        if (sh.circle) {
            Vec3 s = obj.lossyScale();
            float r = sh.radius * std::max(std::abs(s.x), std::abs(s.y));
            Vec2 centre = obj.transformPoint(c->offset);
            grow(centre - Vec2{r, r});
            grow(centre + Vec2{r, r});
        } else {
            Vec2 h = sh.size * 0.5f;
            for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
                grow(obj.transformPoint(c->offset + corner));
        }
    }
    if (any) out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

bool takesPointers(const GameObject& obj) {
    for (auto& c : obj.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && c->wantsPointer()) return true;
    return false;
}

}  // namespace

bool referenceRectOf(const GameObject& obj, Rect& out) {
    if (UISystem::screenRectOf(obj, out)) return true;  // canvas units are reference coordinates
    Rect px;
    if (RenderSystem::screenRectOf(obj, px) || colliderScreenRect(obj, px)) {
        out = toReference(px);
        return true;
    }
    return false;
}

json dumpFrame(Engine& e) {
    json j;
    j["scene"] = {{"index", e.activeSceneIndex()}, {"name", e.activeSceneName()}};
    j["timeScale"] = e.time().timeScale;
    j["listenerVolume"] = AudioListener::volume();
    j["time"] = e.time().time;
    j["unscaledTime"] = e.time().unscaledTime;
    j["frame"] = e.time().frameCount;

    json objects = json::array();
    json texts = json::array();
    e.forEachObject([&](GameObject& o) {
        json x;
        x["path"] = o.path();
        x["name"] = o.name;
        x["tag"] = o.tag;
        x["active"] = o.activeInHierarchy();
        Vec3 p = o.position();
        x["position"] = {p.x, p.y, p.z};
        Rect r;
        if (o.activeInHierarchy() && referenceRectOf(o, r)) x["rect"] = {r.x, r.y, r.w, r.h};
        // Something a finger presses (a button, a drop-down, the joystick, a dragged card): a
        // layout check finds what a player must be able to reach.
        if (o.activeInHierarchy() && takesPointers(o)) x["control"] = true;
        // The picture an image or sprite shows, by its sprite's name (pieces of a picture,
        // cards, tiles), so a script can read what is on screen.
        if (auto* img = o.getComponent<UIImage>(); img && img->sprite) x["sprite"] = img->sprite->name;
        // The tint an image is drawn with (its colour and its button state), so a script can
        // tell a lit part from a dimmed one.
        if (auto* img = o.getComponent<UIImage>(); img && img->isActiveAndEnabled()) {
            Color c = img->drawColor();
            x["color"] = {c.r, c.g, c.b, c.a};
        } else if (auto* sr = o.getComponent<SpriteRenderer>(); sr && sr->sprite) x["sprite"] = sr->sprite->name;
        objects.push_back(std::move(x));
        if (o.activeInHierarchy())
            if (auto* t = o.getComponent<Text>(); t && t->enabled() && !t->text.empty()) {
                json x = {{"path", o.path()}, {"text", t->text}};
                // The size the text is drawn at in its box (after shrinking to fit), in
                // reference units, so a check can compare neighbouring labels.
                Rect box;
                if (Renderer* ren = Renderer::current(); ren && UISystem::screenRectOf(o, box))
                    x["size"] = ren->layoutText(t->text, t->style, {box.w, box.h}).size;
                texts.push_back(std::move(x));
            }
    });
    j["objects"] = std::move(objects);
    j["texts"] = std::move(texts);
    j["prefs"] = Prefs::all();

    json evs = json::array();
    for (auto& ev : events::all()) {
        json x = ev.data.is_object() ? ev.data : json::object();
        x["t"] = ev.t;
        x["kind"] = ev.kind;
        evs.push_back(std::move(x));
    }
    j["events"] = std::move(evs);
    return j;
}

}  // namespace pf
