#include "platform/backend/dump.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pf {

using nlohmann::json;

bool referenceRectOf(const GameObject& obj, Rect& out) {
    if (UISystem::screenRectOf(obj, out)) return true;  // canvas units are reference coordinates
    Rect px;
    if (RenderSystem::screenRectOf(obj, px)) {
        Vec2 a = ui::screenToReference({px.x, px.y});
        Vec2 b = ui::screenToReference({px.x + px.w, px.y + px.h});
        out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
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
        objects.push_back(std::move(x));
        if (o.activeInHierarchy())
            if (auto* t = o.getComponent<Text>(); t && t->enabled() && !t->text.empty())
                texts.push_back({{"path", o.path()}, {"text", t->text}});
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
