#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class UIImage;
}

namespace tasks {

class RotateCircle;

// How one distributor dial looks, from its state each frame: the live dial (turning, not yet
// calibrated) in full colour inside a lit frame, its zone bright and its marker red, green
// while in the zone; a dial that waits dimmed, with a grey zone and marker; a calibrated dial
// in full colour with its marker and zone green.
class DialLook : public pf::Component {
public:
    pf::Ref<RotateCircle> dial;
    pf::Ref<pf::UIImage> face;
    pf::Ref<pf::UIImage> target;
    pf::Ref<pf::UIImage> marker;
    pf::Ref<pf::UIImage> connector;  // shown once the dial is calibrated
    pf::ObjectRef liveFrame;         // shown round the live dial's row
    pf::Color colour = pf::Color::white();

    static constexpr pf::Color kMarkerOut = pf::Color::rgb(0xff5d5d);
    static constexpr pf::Color kMarkerIn = pf::Color::rgb(0x62f59a);
    static constexpr pf::Color kMarkerIdle = pf::Color::rgb(0x707684);
    static constexpr pf::Color kZoneIdle{0.52f, 0.55f, 0.62f, 0.5f};

    enum class State { Waiting, Live, Calibrated };
    State state() const;

    void start() override { lateUpdate(); }
    void lateUpdate() override;
};

}  // namespace tasks
