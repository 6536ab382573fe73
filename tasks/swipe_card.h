#pragma once
#include <memory>
#include <vector>

#include "tasks/chore_frame.h"

namespace pf {
class AudioClip;
class AudioSource;
class Text;
}  // namespace pf

namespace tasks {

class SwipePoint;

// The card chore: the card must touch the reader's checkpoints in order, each within
// _countdownMax seconds of the one before. Too slow a swipe shows the error word and has to
// start again at the first checkpoint; reaching the last one in time completes the chore.
class SwipeCard : public ChoreFrame {
public:
    SwipeCard();

    bool isGame = false;                    // the card may be dragged
    std::vector<SwipePoint*> _swipePoints;  // in the order the card must touch them
    pf::Text* textInfo = nullptr;
    float _countdownMax = 0.5f;  // drawn again at set-up
    pf::AudioSource* audioSource = nullptr;
    std::shared_ptr<pf::AudioClip> TrueResult, FalseResult;

    // A checkpoint reports the card's entry.
    void SwipePointTrigger(SwipePoint* swipePoint);
    // Ends the chore without success (for bindings; nothing in the chore calls it).
    void GameOver();

    int currentSwipePointIndex() const { return _currentSwipePointIndex; }
    float countdown() const { return _countdown; }

    // Set-up runs once, when the chore is first opened.
    void awake() override;
    void update() override;

private:
    int _currentSwipePointIndex = 0;  // next checkpoint expected; 0: no swipe under way
    float _countdown = 0;             // seconds left to reach it
};

}  // namespace tasks
