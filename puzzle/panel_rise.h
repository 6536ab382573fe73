#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace puzzle {

// Entrance of the win panel: each time it is shown it rises from `from` canvas units below
// its place with a small overshoot, over `duration` seconds of game time. Whole-unit moves
// only, so its 9-sliced card shows no seams. While it is up, the objects in `standsFor` are
// hidden (the panel carries its own menu button, so the top bar's steps aside and one
// "InMenu" is on screen at a time).
class PanelRise : public pf::Component {
public:
    float from = 140;
    float duration = 0.35f;
    std::vector<pf::ObjectRef> standsFor;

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
