/*
 * Runs a three-dial calibration as a state machine behind one click handler for all the buttons.
 * CurrentCircle names the live dial and isTrigger decides whether a press is a hit; both are
 * static and shared with the dials. A hit moves the zone, the pressable button and the running
 * dial on one row, and a miss returns them to the first.
 */
#include "tasks/calibrate_disributor_logic.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tasks/rotate_circle.h"

namespace tasks {

void CalibrateDisributorLogic::start() {
    // Static members outlive the chore object, so values left by an earlier one are reset here.
    CurrentCircle = 1;
    isTrigger = false;
}

void CalibrateDisributorLogic::play(const std::shared_ptr<pf::AudioClip>& clip) {
    playOn(gameObject().getComponent<pf::AudioSource>(), clip);
}

void CalibrateDisributorLogic::setZone(const pf::Ref<pf::UIImage>& connector, bool on) {
    if (!connector) return;
    if (auto* zone = connector->gameObject().getComponent<pf::Collider>()) zone->setEnabled(on);
}

// Switches only the image: the same object carries the target zone, which must work while the
// image is hidden.
void CalibrateDisributorLogic::showConnector(const pf::Ref<pf::UIImage>& connector, bool on) {
    if (connector) connector->setEnabled(on);
}

void CalibrateDisributorLogic::setRunning(const pf::Ref<RotateCircle>& dial, bool on) {
    if (dial) dial->setEnabled(on);
}

void CalibrateDisributorLogic::setPressable(const pf::Ref<pf::Button>& button, bool on) {
    if (button) button->interactable = on;
}

void CalibrateDisributorLogic::ButtonClick() {
    if (isTrigger) {
        if (CurrentCircle != 3) play(TrueResult);
        if (CurrentCircle == 3) {
            setZone(Connected3, false);
            play(Complete);
            setCompletedTitle();
            setRunning(Circle3, false);
            setPressable(ButtonWhite, false);
            showConnector(Connected3, true);
            requestInterstitial();
        } else if (CurrentCircle == 2) {
            setZone(Connected2, false);
            setZone(Connected3, true);
            CurrentCircle = 3;
            setPressable(ButtonBlue, false);
            setPressable(ButtonWhite, true);
            setRunning(Circle2, false);
            setRunning(Circle3, true);
            showConnector(Connected2, true);
        } else if (CurrentCircle == 1) {
            setZone(Connected1, false);
            setZone(Connected2, true);
            CurrentCircle = 2;
            setPressable(ButtonYellow, false);
            setPressable(ButtonBlue, true);
            setRunning(Circle1, false);
            setRunning(Circle2, true);
            showConnector(Connected1, true);
        }
    } else {
        play(FalseResult);
        // The reset covers all rows whichever dial was missed: a miss at 3 also hides connectors 1
        // and 2.
        CurrentCircle = 1;
        setPressable(ButtonYellow, true);
        setPressable(ButtonBlue, false);
        setPressable(ButtonWhite, false);
        setRunning(Circle2, false);
        setRunning(Circle3, false);
        setRunning(Circle1, true);
        showConnector(Connected1, false);
        showConnector(Connected2, false);
        showConnector(Connected3, false);
        setZone(Connected1, true);
        setZone(Connected2, false);
        setZone(Connected3, false);
    }
    // A hit is spent by one press, so a quick second press cannot pass the next dial on the same
    // flag.
    isTrigger = false;
}

}  // namespace tasks
