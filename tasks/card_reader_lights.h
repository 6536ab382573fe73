#pragma once
#include "platform/core/component.h"

namespace pf {
class GameObject;
class RectTransform;
}  // namespace pf

namespace tasks {

class SwipeCard;

// The card reader's feedback: its bar fills with the checkpoints passed in the swipe under
// way, the red lamp flashes when a swipe ran out of time and the green one stays lit once
// the card is accepted. It only watches the chore.
class CardReaderLights : public pf::Component {
public:
    SwipeCard* chore = nullptr;
    pf::RectTransform* bar = nullptr;  // anchored at the track's left end
    float barWidth = 0;                // the full bar
    pf::GameObject* redLamp = nullptr;
    pf::GameObject* greenLamp = nullptr;
    float flash = 0.6f;  // seconds the red lamp stays lit

    void lateUpdate() override;

private:
    int m_lastIndex = 0;
    float m_redLeft = 0;
};

}  // namespace tasks
