#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class GameObject;
class SpriteRenderer;
}  // namespace pf

namespace Corvane {

class GameManager;

// A burst of glowing sparks that fly apart, slow down and fade, then remove their object.
// Its own random numbers, so effects never shift the channel's sequence.
class Sparks : public pf::Component {
public:
    struct Settings {
        int count = 16;
        float speedMin = 1.5f, speedMax = 5.f;  // world units per second
        float sizeMin = 0.12f, sizeMax = 0.32f;
        float life = 0.7f;  // seconds
        pf::Color colorA = pf::Color::white();
        pf::Color colorB = pf::Color::white();
        bool ring = false;  // also a widening shock ring
    };
    // A burst at `where` (world), under `parent` when given so it rides with it.
    static pf::GameObject* burst(pf::Vec3 where, const Settings& s, pf::GameObject* parent = nullptr);

    void update() override;

private:
    struct Spark {
        pf::Ref<pf::SpriteRenderer> sprite;
        pf::Vec2 velocity;
        float size;
    };
    Settings m_settings;
    std::vector<Spark> m_sparks;
    pf::Ref<pf::SpriteRenderer> m_ring;
    float m_age = 0;
};

// Makes a drop read as a collectible: it breathes and turns a little (render-only).
class DropShine : public pf::Component {
public:
    void onEnable() override;
    void update() override;

private:
    float m_phase = 0;
};

// What the channel wears beyond its mesh: a glowing rim along every wall and a light at
// each corner where it turns ("TurnLightL"/"TurnLightR" pairs under the tunnel object, left
// then right, oldest row first). Rebuilt whenever the mesh is.
class ChannelDecor : public pf::Component {
public:
    GameManager* manager = nullptr;
    pf::Color rimColor = pf::Color::rgb(0x5ff3ff);
    pf::Color lightColor = pf::Color::rgb(0xffd35c);
    float rimWidth = 0.06f;

    void rebuild();

private:
    pf::ObjectRef m_tunnel;  // the tunnel object the pieces below belong to
    pf::ObjectRef m_rim;
    std::vector<pf::ObjectRef> m_lights;
};

// Lets a panel wait a moment, then pop in (the crash stays in view before the game-over
// card covers it). Render-only: it scales its object.
class PanelReveal : public pf::Component {
public:
    float delay = 0.55f;  // real seconds
    float duration = 0.3f;
    void onEnable() override;
    void update() override;

private:
    float m_age = 0;
    void apply();
};

// Keeps the composed 720x1280 view inside the screen: the width on narrower screens, the
// height on wider ones, so the channel is never cut to a sliver.
class TunnelCameraFit : public pf::Component {
public:
    float composedSize = 6.4f;  // orthographic size at 720x1280
    float composedAspect = 720.f / 1280.f;
    void awake() override { fit(); }
    void start() override { fit(); }
    void update() override { fit(); }

private:
    void fit();
};

}  // namespace Corvane
