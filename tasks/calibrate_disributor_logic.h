#pragma once
#include <memory>

#include "platform/core/ref.h"
#include "tasks/chore_frame.h"

namespace pf {
class AudioClip;
class Button;
class UIImage;
}  // namespace pf

namespace tasks {

class RotateCircle;

// The distributor: three dials calibrated one after another by pressing the dial's button
// while its marker is in its target zone. A miss sends the player back to the first dial.
class CalibrateDisributorLogic : public ChoreFrame {
public:
    // Shared with the dials; one distributor exists at a time.
    static inline bool isTrigger = false;
    static inline int CurrentCircle = 1;

    pf::Ref<RotateCircle> Circle1, Circle2, Circle3;
    // A shown image marks its dial as calibrated; each object also carries its dial's
    // target zone (a box trigger), enabled only while that dial is being calibrated.
    pf::Ref<pf::UIImage> Connected1, Connected2, Connected3;
    pf::Ref<pf::Button> ButtonYellow, ButtonBlue, ButtonWhite;
    std::shared_ptr<pf::AudioClip> TrueResult, FalseResult, Complete;

    // The three dial buttons.
    void ButtonClick();

    void start() override;

    // Switches a connector's target zone on or off.
    static void setZone(const pf::Ref<pf::UIImage>& connector, bool on);
    static void showConnector(const pf::Ref<pf::UIImage>& connector, bool on);
    static void setRunning(const pf::Ref<RotateCircle>& dial, bool on);
    static void setPressable(const pf::Ref<pf::Button>& button, bool on);

private:
    void play(const std::shared_ptr<pf::AudioClip>& clip);
};

}  // namespace tasks
