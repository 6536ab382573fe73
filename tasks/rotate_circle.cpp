/*
 * Turns a dial at a random constant speed, carries its marker picture round with it and reports
 * contact through the static CalibrateDisributorLogic::isTrigger. The flag is shared by every
 * dial, so start clears it and the latest trigger callback decides its value.
 */
#include "tasks/rotate_circle.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/ui/rect_transform.h"
#include "tasks/calibrate_disributor_logic.h"

namespace tasks {

void RotateCircle::start() {
    CalibrateDisributorLogic::isTrigger = false;
    speed = pf::Random::Range(3.f, 4.5f);
    if (pf::Random::Range(0, 100) <= 49) speed = -speed;
}

void RotateCircle::fixedUpdate() { gameObject().localRotation += speed; }

pf::Vec2 RotateCircle::markerOffset() const {
    float a = gameObject().localRotation * pf::kDeg2Rad;
    // Sine is negated because y points down: at 90 degrees and radius 100 the marker is at (0,
    // -100), above the centre.
    return {markerRadius * std::cos(a), -markerRadius * std::sin(a)};
}

void RotateCircle::update() {
    if (!markerView) return;
    auto* self = gameObject().getComponent<pf::RectTransform>();
    auto* view = markerView->getComponent<pf::RectTransform>();
    if (!self || !view) return;
    view->anchoredPosition = self->anchoredPosition + markerOffset();
}

void RotateCircle::onTriggerStay(pf::Collider&) { CalibrateDisributorLogic::isTrigger = true; }

void RotateCircle::onTriggerExit(pf::Collider&) { CalibrateDisributorLogic::isTrigger = false; }

}  // namespace tasks
