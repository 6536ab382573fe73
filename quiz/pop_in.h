#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {
class Graphic;
}

namespace quiz {

// Entry animation of a quiz element: each time the object is enabled it grows from
// `startScale` to its rest size with a slight overshoot and fades in, over `duration`
// seconds of game time (so an open interstitial, which stops time, holds it).
class PopIn : public pf::Component {
public:
    float duration = 0.25f;
    float startScale = 0.8f;
    float delay = 0;  // seconds before it starts, to stagger a row of elements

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
    struct Fade {
        pf::Graphic* graphic;
        float alpha;
    };
    std::vector<Fade> m_fades;
    float m_elapsed = 0;
    bool m_playing = false;
};

}  // namespace quiz
