/*
 * Moves and dresses the parts of the tunnel mode that are purely visual. Sparks, drops and the
 * panel advance an age or phase with the frame time and derive scale and alpha from it, while the
 * camera fit recomputes its size from the screen's aspect. The channel's rim and lights are
 * instead rebuilt on demand from the manager's vertices, reusing their objects for as long as the
 * tunnel object stays the same.
 */
#include "tunnel/tunnel_effects.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "tunnel/game_manager.h"
#include "tunnel/tunnel_art.h"

namespace Corvane {

namespace {
uint32_t g_burstSeed = 0x9e3779b9u;
float nextUnit(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.f;
}
}  // namespace

pf::GameObject* Sparks::burst(pf::Vec3 where, const Settings& s, pf::GameObject* parent) {
    pf::GameObject* root = pf::engine().createObject("Sparks", parent);
    root->setPosition({where.x, where.y, 0});
    auto* sp = root->addComponent<Sparks>();
    sp->m_settings = s;
    // Steps the shared seed once per burst and draws from a local copy. The step is odd, so the
    // seed runs through all 32-bit values before it repeats, and consecutive bursts differ.
    uint32_t seed = g_burstSeed += 0x6d2b79f5u;
    for (int i = 0; i < s.count; ++i) {
        auto* o = pf::engine().createObject("Spark", root);
        o->localPosition = {0, 0, 0};
        auto* r = o->addComponent<pf::SpriteRenderer>();
        r->sprite = art::glowSprite();
        r->color = pf::lerp(s.colorA, s.colorB, nextUnit(seed));
        r->sortingOrder = 20;
        // Each spark gets its own slice of the circle and strays over at most 80% of it. With 16
        // sparks a slice is 22.5 degrees, so spark 0 lies between 0 and 18, and the burst has no
        // large gaps. A count of 0 never reaches this division.
        float a = (i + nextUnit(seed) * 0.8f) / s.count * 2 * 3.1415927f;
        float v = pf::lerp(s.speedMin, s.speedMax, nextUnit(seed));
        float size = pf::lerp(s.sizeMin, s.sizeMax, nextUnit(seed));
        sp->m_sparks.push_back({r, {std::cos(a) * v, std::sin(a) * v}, size});
    }
    if (s.ring) {
        auto* o = pf::engine().createObject("Shock", root);
        auto* r = o->addComponent<pf::SpriteRenderer>();
        r->sprite = art::glowSprite();
        r->color = s.colorA.withAlpha(0.7f);
        r->sortingOrder = 19;
        sp->m_ring = r;
    }
    // One step right away gives the sprites their scale and alpha, which the loop above leaves
    // unset.
    sp->update();
    return root;
}

void Sparks::update() {
    float dt = pf::time().deltaTime;
    m_age += dt;
    // A life of zero or less counts as already over, which also avoids the division.
    float t = m_settings.life > 0 ? m_age / m_settings.life : 1;
    // The exponential makes slowing independent of frame rate: two half steps multiply to the same
    // factor as one whole step.
    float drag = std::exp(-3.5f * dt);
    for (auto& s : m_sparks) {
        pf::SpriteRenderer* r = s.sprite.get();
        if (!r) continue;
        pf::GameObject& o = r->gameObject();
        o.localPosition = o.localPosition + pf::Vec3{s.velocity.x * dt, s.velocity.y * dt, 0};
        s.velocity *= drag;
        float k = s.size * (1 - 0.6f * t) / 0.5f;  // the glow sprite is 0.5 units across
        r->visualScale = {k, k};
        r->alpha = pf::clamp01(1 - t);
    }
    if (auto* ring = m_ring.get()) {
        // The square root widens the ring fast and then slower: 0.4 units across at the start, 2
        // at a quarter of its life and 3.6 at the end.
        float k = (0.4f + 3.2f * std::sqrt(pf::clamp01(t))) / 0.5f;
        ring->visualScale = {k, k};
        ring->alpha = pf::clamp01(0.8f * (1 - t));
    }
    if (t >= 1) pf::engine().destroy(&gameObject());
}

void DropShine::onEnable() {
    // Spread the drops' rhythm by where they sit, so a row of them does not pulse as one.
    pf::Vec3 p = gameObject().position();
    // Two drops one unit apart in x start 1.7 radians apart. The remainder keeps the start within
    // one full turn.
    m_phase = std::fmod(std::abs(p.x * 1.7f + p.y * 2.3f), 6.2831853f);
}

void DropShine::update() {
    m_phase += pf::time().deltaTime * 4.f;
    if (auto* r = gameObject().getComponent<pf::SpriteRenderer>()) {
        // The phase gains 4 radians a second, so a breath between 0.88 and 1.12 takes about 1.6
        // seconds. The turn runs at half that rate, so the two do not move in step.
        float k = 1 + 0.12f * std::sin(m_phase);
        r->visualScale = {k, k};
        r->visualRotation = 10 * std::sin(m_phase * 0.5f);
    }
}

void ChannelDecor::rebuild() {
    if (!manager || !manager->tunnelObject) return;
    pf::GameObject* tunnel = manager->tunnelObject.get();
    if (m_tunnel.get() != tunnel) {
        // A fresh channel: the old pieces went with the old tunnel object.
        m_tunnel = tunnel;
        m_lights.clear();
        pf::GameObject* rim = pf::engine().createObject("rim", tunnel);
        rim->localPosition = {0, 0, 0};
        rim->addComponent<pf::MeshFilter>()->mesh = std::make_shared<pf::Mesh>();
        auto* mr = rim->addComponent<pf::MeshRenderer>();
        mr->material = std::make_shared<pf::Material>();
        mr->material->color = pf::Color::white();
        mr->sortingOrder = 1;
        m_rim = rim;
    }
    const auto& v = manager->tunnelVertices;
    // The vertices come in rows of four, and columns 1 and 2 are the ones used here as the
    // channel's left and right walls.
    const int rows = static_cast<int>(v.size()) / 4;
    // Rim: a bright line along each wall of each segment, in the rim colour.
    auto mesh = m_rim->getComponent<pf::MeshFilter>()->mesh;
    // The same mesh is emptied and refilled, so the filter's pointer to it stays valid across
    // rebuilds.
    mesh->clear();
    auto quad = [&](pf::Vec2 a, pf::Vec2 b, float w) {
        pf::Vec2 d = (b - a).normalized();
        pf::Vec2 n{-d.y * w / 2, d.x * w / 2};
        // Both ends are pushed out by half the width, so strips that meet at a corner overlap
        // instead of leaving a notch.
        a -= d * (w / 2);
        b += d * (w / 2);
        // Taken before the four corners are added, so the indices refer to this strip: the second
        // one starts at 4 and uses 4, 5, 6 and 4, 6, 7.
        int base = static_cast<int>(mesh->vertices.size());
        for (pf::Vec2 p : {a - n, a + n, b + n, b - n}) {
            mesh->vertices.push_back({p.x, p.y, 0});
            mesh->uv.push_back({0, 0});
            mesh->normals.push_back({0, 0, -1});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) mesh->triangles.push_back(base + i);
    };
    for (int r = 1; r < rows; ++r)
        for (int side : {1, 2}) quad(v[4 * (r - 1) + side].xy(), v[4 * r + side].xy(), rimWidth);
    m_rim->getComponent<pf::MeshRenderer>()->material->color = rimColor;

    // Corner lights on the rows where the channel turns: every row above the channel's
    // origin. Row 1 of a fresh channel lies square across the origin and row 0 below it, but
    // once the oldest rows are trimmed row 1 is a turn too.
    std::vector<int> turnRows;
    for (int r = 1; r < rows; ++r)
        if ((v[4 * r + 1].y + v[4 * r + 2].y) / 2 > 0) turnRows.push_back(r);
    size_t needed = turnRows.size() * 2;
    // The list only grows while the tunnel object lasts. Even entries are left lights and odd ones
    // right, and the loop below switches the surplus off instead of destroying it.
    while (m_lights.size() < needed) {
        bool left = m_lights.size() % 2 == 0;
        pf::GameObject* o = pf::engine().createObject(left ? "TurnLightL" : "TurnLightR", tunnel);
        auto* sr = o->addComponent<pf::SpriteRenderer>();
        sr->sprite = art::glowSprite();
        sr->color = lightColor.withAlpha(0.9f);
        sr->sortingOrder = 2;
        o->localScale = {0.55f, 0.55f, 1};
        m_lights.emplace_back(o);
    }
    for (size_t i = 0; i < m_lights.size(); ++i) {
        pf::GameObject* o = m_lights[i].get();
        if (!o) continue;
        bool used = i < needed;
        o->setActive(used);
        if (used) {
            // Two lights share a row, so lights 4 and 5 both stand on the third turn.
            int row = turnRows[i / 2];
            pf::Vec3 p = v[4 * row + (i % 2 == 0 ? 1 : 2)];
            o->localPosition = {p.x, p.y, 0};
        }
    }
}

void PanelReveal::onEnable() {
    // Restarting the age replays the entrance on each enable, and applying it at once hides the
    // card before its first update when there is a delay.
    m_age = 0;
    apply();
}

void PanelReveal::update() {
    // Unscaled time keeps the card moving even if game time is slowed or stopped.
    m_age += pf::time().unscaledDeltaTime;
    apply();
}

void PanelReveal::apply() {
    float t = duration > 0 ? pf::clamp01((m_age - delay) / duration) : (m_age >= delay ? 1.f : 0.f);
    // Ease out with a small overshoot, so the card lands with a bounce.
    float u = t - 1;
    // With u running from -1 to 0 the curve starts at 0, peaks at about 1.05 when t is 0.64, and
    // settles on exactly 1.
    float k = t <= 0 ? 0.f : 1 + 2.2f * u * u * u + 1.2f * u * u;
    gameObject().localScale = {k, k, 1};
}

void TunnelCameraFit::fit() {
    auto* cam = gameObject().getComponent<pf::Camera>();
    if (!cam) return;
    float aspect = cam->aspect();
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(aspect > 0)) return;
    // On a narrower screen the size grows so that size times aspect, and with it the visible
    // width, stays the same: at aspect 0.45 a size of 6.4 becomes 8.
    cam->orthographicSize = aspect < composedAspect ? composedSize * composedAspect / aspect : composedSize;
}

}  // namespace Corvane
