#include <array>
#include <map>

#include "app/art/art_common.h"
#include "platform/core/log.h"

namespace art {
using namespace detail;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

namespace {

// The figure is a few round primitives; each can be filled, outlined, or filled shrunk
// (to cut the inner half of the union's outline so overlapping parts show no seam).
struct Part {
    bool capsule = false;
    Vec2 a, b;
    float r = 0;  // capsule radius
    Rect rect;    // rounded box
    float corner = 0;

    void fill(Painter& p, const Fill& f, float inset = 0) const {
        if (capsule) p.fillCapsule(a, b, r - inset, f);
        else
            p.fillRoundedRect({rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset},
                              std::max(0.f, corner - inset), f);
    }
    void stroke(Painter& p, float w, const Fill& f) const {
        if (capsule) p.strokeCapsule(a, b, r, w, f);
        else p.strokeRoundedRect(rect, corner, w, f);
    }
};

Part capsule(Vec2 a, Vec2 b, float r) {
    Part p;
    p.capsule = true;
    p.a = a;
    p.b = b;
    p.r = r;
    return p;
}
Part box(Rect r, float corner) {
    Part p;
    p.rect = r;
    p.corner = corner;
    return p;
}

struct Pose {
    float backDx = 0, backLift = 0, frontDx = 0, frontLift = 0, bob = 0;
};

Pose poseFor(int frame) {
    switch (frame) {
        case 0: return {-12, 0, 14, 0, 0};
        case 1: return {-2, 0, 2, 12, -5};
        case 2: return {14, 0, -12, 0, 0};
        case 3: return {2, 12, -2, 0, -5};
        default: return {};
    }
}

struct Figure {
    Part backpack, backLeg, torso, frontLeg, visor;
};

Figure figureFor(const Pose& q) {
    float b = q.bob;
    Figure f;
    f.backpack = box({62, 166 + b, 46, 112}, 20);
    f.backLeg = box({98 + q.backDx, 258 - q.backLift, 54, 72}, 23);
    f.frontLeg = box({166 + q.frontDx, 258 - q.frontLift, 56, 72}, 23);
    f.torso = capsule({160, 152 + b}, {160, 246 + b}, 64);
    f.visor = capsule({178, 150 + b}, {212, 150 + b}, 28);
    return f;
}

// White-and-grey body: a shadow tone everywhere, lit where the light from the upper right
// falls, so a tint keeps the modelling.
Image paintBody(const Pose& q) {
    Figure f = figureFor(q);
    Image out(kCrewW, kCrewH);
    auto layer = [&](const Part& part, float shadow, float lit, Vec2 litCenter, Vec2 litRadii) {
        Image l(kCrewW, kCrewH);
        Painter p(l);
        part.fill(p, Color{shadow, shadow, shadow * 1.02f, 1});
        p.setBlend(pf::Blend::Atop);
        p.fillEllipse(litCenter, litRadii, Color{lit, lit, lit, 1});
        over(out, l);
    };
    float b = q.bob;
    layer(f.backpack, 0.55f, 0.74f, {92, 190 + b}, {22, 70});
    layer(f.backLeg, 0.58f, 0.78f, {128 + q.backDx, 268 - q.backLift}, {24, 44});
    layer(f.frontLeg, 0.66f, 0.9f, {198 + q.frontDx, 268 - q.frontLift}, {26, 46});
    {
        Image l(kCrewW, kCrewH);
        Painter p(l);
        f.torso.fill(p, Color{0.64f, 0.64f, 0.66f, 1});
        p.setBlend(pf::Blend::Atop);
        p.fillEllipse({172, 180 + b}, {60, 112}, Color{0.97f, 0.97f, 0.97f, 1}, -8);
        // Soft bounce light along the lower edge so the bottom reads as round.
        p.fillEllipse({150, 300 + b}, {50, 14}, Color{1, 1, 1, 0.12f});
        over(out, l);
    }
    return out;
}

Image paintDetails(const Pose& q) {
    Figure f = figureFor(q);
    float b = q.bob;
    Image out(kCrewW, kCrewH);
    // Outline of the union of the body parts: every part's stroke, then each part's inside
    // (shrunk by half the stroke) cut away, so only the outer silhouette keeps its line.
    {
        Image o(kCrewW, kCrewH);
        Painter p(o);
        const Part* parts[] = {&f.backpack, &f.backLeg, &f.frontLeg, &f.torso};
        for (const Part* part : parts) part->stroke(p, kOutline, kInk);
        p.setBlend(pf::Blend::Erase);
        for (const Part* part : parts) part->fill(p, Color::white(), kOutline / 2 - 0.5f);
        over(out, o);
    }
    // Rim light along the upper right of the dome.
    {
        pf::PathBuilder arc;
        arc.arc({160, 152 + b}, 50, -78, -28);
        Painter(out).polyline(arc.points(), 6, Color{1, 1, 1, 0.6f});
    }
    // Visor: glass with a darker lower half, a big gloss and a small glint.
    {
        Image v(kCrewW, kCrewH);
        Painter pv(v);
        f.visor.fill(pv, Fill::linear({0, 122 + b}, kGlass, {0, 178 + b}, kGlassDark));
        pv.setBlend(pf::Blend::Atop);
        pv.fillEllipse({190, 172 + b}, {56, 14}, pf::shade(kGlassDark, -0.25f));
        pv.fillCapsule({186, 137 + b}, {214, 137 + b}, 8, Color{1, 1, 1, 0.92f});
        pv.fillCircle({164, 139 + b}, 4.5f, Color{1, 1, 1, 0.7f});
        pv.setBlend(pf::Blend::Normal);
        f.visor.stroke(pv, kOutline, kInk);
        over(out, v);
    }
    return out;
}

SpriteCache<int>& bodyCache() {
    static SpriteCache<int> c;
    return c;
}
SpriteCache<int>& detailsCache() {
    static SpriteCache<int> c;
    return c;
}

SpriteRef bodyFrame(int frame) {
    return bodyCache().get(frame, [frame] {
        return lazyCrewSprite(frame < 0 ? "crew_body" : "crew_walk_body_" + std::to_string(frame),
                              [frame] { return paintBody(poseFor(frame)); });
    });
}
SpriteRef detailsFrame(int frame) {
    return detailsCache().get(frame, [frame] {
        return lazyCrewSprite(frame < 0 ? "crew_details" : "crew_walk_details_" + std::to_string(frame),
                              [frame] { return paintDetails(poseFor(frame)); });
    });
}

int wrapFrame(int frame) { return ((frame % kWalkFrames) + kWalkFrames) % kWalkFrames; }

}  // namespace

Image detail::paintCrewBody(int frame) { return paintBody(poseFor(frame < 0 ? -1 : wrapFrame(frame))); }
Image detail::paintCrewDetails(int frame) { return paintDetails(poseFor(frame < 0 ? -1 : wrapFrame(frame))); }

SpriteRef crewBody() { return bodyFrame(-1); }
SpriteRef crewDetails() { return detailsFrame(-1); }
SpriteRef crewWalkBody(int frame) { return bodyFrame(wrapFrame(frame)); }
SpriteRef crewWalkDetails(int frame) { return detailsFrame(wrapFrame(frame)); }

const std::vector<NamedColor>& crewColors() {
    static const std::vector<NamedColor> colors = {
        {"red", Color::rgb(0xd7263d)},   {"blue", Color::rgb(0x2f5fe0)},   {"green", Color::rgb(0x1f9d4c)},
        {"pink", Color::rgb(0xf06ab8)},  {"orange", Color::rgb(0xf58a1f)}, {"yellow", Color::rgb(0xf4d23c)},
        {"black", Color::rgb(0x3b3f4a)}, {"white", Color::rgb(0xe8ecf2)},  {"purple", Color::rgb(0x7b3fc4)},
        {"brown", Color::rgb(0x8a5a35)}, {"cyan", Color::rgb(0x3cd6e0)},   {"lime", Color::rgb(0x8fe34a)},
    };
    return colors;
}

const Image& crewPicture(Color body, int frame) {
    // The most recently asked pictures only, and only until the scene asking is built: the
    // memory stays bounded however many colours the modes ask for. A reference stays good
    // until kKeep other pictures have been asked for, or a scene has been built.
    struct Entry {
        Image image;
        unsigned long lastUse = 0;
    };
    constexpr size_t kKeep = 16;
    static std::map<std::array<int, 5>, Entry> pictures;
    static unsigned long uses = 0;
    // Asked for while scenes build: once a scene is built its sprites have their copies.
    static const bool registered = (pf::scene_caches::add([] { pictures.clear(); }), true);
    (void)registered;
    int f = frame < 0 ? -1 : wrapFrame(frame);
    std::array<int, 5> key{int(body.r * 255), int(body.g * 255), int(body.b * 255), int(body.a * 255), f};
    auto it = pictures.find(key);
    if (it != pictures.end()) {
        it->second.lastUse = ++uses;
        return it->second.image;
    }
    if (pictures.size() >= kKeep) {
        auto oldest = pictures.begin();
        for (auto i = pictures.begin(); i != pictures.end(); ++i)
            if (i->second.lastUse < oldest->second.lastUse) oldest = i;
        pictures.erase(oldest);
    }
    Image img = (f < 0 ? crewBody() : crewWalkBody(f))->texture->image();
    tint(img, body);
    over(img, (f < 0 ? crewDetails() : crewWalkDetails(f))->texture->image());
    return pictures.emplace(key, Entry{std::move(img), ++uses}).first->second.image;
}

}  // namespace art
