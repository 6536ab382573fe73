#include "tasks/swipe_card.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"
#include "tasks/chore_texts.h"

namespace tasks {

SwipeCard::SwipeCard() {
    bindMethod("CloseGame", [this] { CloseGame(); });
    bindMethod("GameOver", [this] { GameOver(); });
}

void SwipeCard::awake() {
    isGame = true;
    _countdownMax = pf::Random::Range(0.2f, 0.7f);
}

void SwipeCard::SwipePointTrigger(SwipePoint* swipePoint) {
    // Once the chore is over the card no longer moves; a checkpoint it still sits in must
    // not start a new swipe (and a later error word) under the success word.
    if (!isGame) return;
    int count = static_cast<int>(_swipePoints.size());
    if (_currentSwipePointIndex < count && swipePoint == _swipePoints[_currentSwipePointIndex]) {
        ++_currentSwipePointIndex;
        _countdown = _countdownMax;
    }
    if (count > 0 && _currentSwipePointIndex >= count) {
        _currentSwipePointIndex = 0;
        if (textInfo) text::kSwipeSuccess.apply(textInfo->text);
        setCompletedTitle();
        playOn(audioSource, TrueResult);
        isGame = false;
        requestInterstitial();
    }
}

void SwipeCard::GameOver() {
    isGame = false;
    requestInterstitial();
}

void SwipeCard::update() {
    _countdown -= pf::engine().time().deltaTime;
    if (_countdown <= 0 && _currentSwipePointIndex != 0) {
        _currentSwipePointIndex = 0;
        if (textInfo) text::kSwipeTooSlow.apply(textInfo->text);
        playOn(audioSource, FalseResult);
    }
}

}  // namespace tasks
