#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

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
class Card : public pf::Component {
public:
    pf::GameObject* DragParent = nullptr;  // the card is moved under it when a drag begins
    pf::Canvas* _canvas = nullptr;
    pf::Text* textInfo = nullptr;
    SwipeCard* _swipeCard = nullptr;

    bool wantsPointer() const override { return true; }
    void onBeginDrag(const pf::PointerEvent& e) override;
    void onDrag(const pf::PointerEvent& e) override;

private:
    bool accepting() const;
    // Puts the card's centre on a canvas point: on the canvas through its rectangle, and in
    // the world (where its contact shape lives) through the main camera.
    void placeAt(pf::Vec2 canvasPoint);
    // The point moved so the whole card stays on screen and above the banner's strip: a
    // card let go anywhere can be picked up again.
    pf::Vec2 keptReachable(pf::Vec2 canvasPoint) const;
};

}  // namespace tasks
