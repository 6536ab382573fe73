#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class Canvas;
class GameObject;
class Text;
}  // namespace pf

namespace tasks {

class SwipeCard;

// The card the finger drags through the reader. It follows the pointer on its canvas while
// its chore accepts swipes; its contact shape (kept on the card's screen spot by a
// SwipeShapeSync) is what the checkpoints feel.
//
// A quick swipe moves the card further between two physics steps than a checkpoint is
// wide, so at each step the card also sweeps its shape along the way it came since the last
// one and reports the checkpoints it passed into, in the order it met them. A checkpoint it
// already sat in is not entered again.
class Card : public pf::Component {
public:
    pf::GameObject* DragParent = nullptr;  // the card is moved under it when a drag begins
    pf::Canvas* _canvas = nullptr;
    pf::Text* textInfo = nullptr;
    SwipeCard* _swipeCard = nullptr;

    bool wantsPointer() const override { return true; }
    void onBeginDrag(const pf::PointerEvent& e) override;
    void onDrag(const pf::PointerEvent& e) override;
    void onEndDrag(const pf::PointerEvent& e) override;
    void fixedUpdate() override;
    void onTriggerEnter(pf::Collider& other) override;
    void onTriggerExit(pf::Collider& other) override;

private:
    bool accepting() const;
    // Puts the card's centre on a canvas point: on the canvas through its rectangle, and in
    // the world (where its contact shape lives) through the main camera.
    void placeAt(pf::Vec2 canvasPoint);
    void sweepSinceLastStep();

    bool m_dragged = false;  // moved by a finger since the last physics step
    bool m_hasLastStep = false;
    pf::Vec2 m_lastStep{};                        // the shape's centre in the world at the last physics step
    std::vector<pf::Ref<pf::Collider>> m_inside;  // checkpoints the card sits in
    // The point moved so the whole card stays on screen and above the banner's strip: a
    // card let go anywhere can be picked up again.
    pf::Vec2 keptReachable(pf::Vec2 canvasPoint) const;
};

}  // namespace tasks
