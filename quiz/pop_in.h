#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {
class Graphic;
}

namespace quiz {

// Entry animation of a quiz element: each time the object is enabled it fades in and
// either grows from `startScale` to its rest size or slides in from `slideFrom` canvas units
// to the side, with a slight overshoot, over `duration` seconds of game time (so an open
// interstitial, which stops time, holds it). Sliding suits 9-sliced buttons: a scaled
// slice grid shows seams on the software renderer, a whole-unit shift does not.
class PopIn : public pf::Component {
public:
    enum class Style { Grow, Slide };
    Style style = Style::Grow;
    float duration = 0.25f;
    float startScale = 0.8f;
    float slideFrom = -90;  // Slide: start offset in canvas units (negative: from the left)
    float delay = 0;        // seconds before it starts, to stagger a row of elements

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    bool playing() const { return m_playing; }
    // 0 before the start, 1 once at rest.
    float progress() const;

private:
    void apply(float t);
    void rest();

    pf::Vec3 m_restScale{1, 1, 1};
    pf::Vec2 m_restPosition{};
    struct Fade {
        pf::Graphic* graphic;
        float alpha;
    };
    std::vector<Fade> m_fades;
    float m_elapsed = 0;
    bool m_playing = false;
};

}  // namespace quiz
