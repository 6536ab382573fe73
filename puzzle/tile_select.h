#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class Animator;
class UIImage;
}  // namespace pf

namespace puzzle {

// The look of a puzzle tile waiting for its partner. The tile's Animator holds the state
// ("Idle" / "Selected", switched by its "Select" parameter); this shows it on the UI: the
// tile rises a little and a glowing ring around it pulses. Moves are whole canvas units and
// the ring only fades, so nothing is re-filtered while it plays. On game time, like the
// Animator: an open interstitial holds it.
class TileSelect : public pf::Component {
public:
    pf::Ref<pf::UIImage> ring;  // the glow around the tile, a child that catches no taps
    float rise = 10;            // canvas units the selected tile lifts
    float pulseHz = 1.6f;

    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kSelected = "Selected";
    // Adds the two states and their transitions on "Select" to a tile's animator.
    static void addStates(pf::Animator& animator);

    bool showing() const { return m_lift > 0.001f; }

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    pf::Animator* m_animator = nullptr;
    pf::Vec2 m_rest{};
    float m_lift = 0;  // 0 at rest .. 1 fully raised
};

}  // namespace puzzle
