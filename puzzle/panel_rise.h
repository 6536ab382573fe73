#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace puzzle {

// Entrance of the win panel: each time it is shown it rises from `from` canvas units below
// its place with a small overshoot, over `duration` seconds of game time. Whole-unit moves
// only, so its 9-sliced card shows no seams.
class PanelRise : public pf::Component {
public:
    float from = 140;
    float duration = 0.35f;

    bool playing() const { return m_playing; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void place(float offset);
    pf::Vec2 m_rest{};
    float m_elapsed = 0;
    bool m_playing = false;
};

}  // namespace puzzle
