/*
 * Runs the drinks machine chore: a random choice of slots is filled, one drink becomes the goal,
 * and its code must be typed on the keypad. start() has to finish first, since it fills
 * visitedItems and sets the Code that ClickButton compares with. currCode is both the typed input
 * and the display text, which update() copies to the screen, so error and success messages are
 * written into it too. isGame gates the keypad.
 */
#include "tasks/buy_drinks.h"

#include <algorithm>

#include "app/localization.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tasks/chore_texts.h"
#include "tasks/drink_code.h"

namespace tasks {

namespace {
const std::string kVisited = "Visited";
}

void BuyDrinks::start() {
    isGame = true;
    stock();
    // Walk the slots in order: the empty ones go for good, the stocked ones are kept.
    for (auto& slot : closeItmes) {
        // References can be empty here, and stock() leaves those out of its count as well.
        if (!slot) continue;
        if (slot->gameObject().tag != kVisited) pf::Component::destroy(&slot->gameObject());
        else keepStocked(slot.get());
    }
    int kept =
        static_cast<int>(std::count_if(visitedItems.begin(), visitedItems.end(), [](auto& r) { return bool(r); }));
    if (kept == 0) {
        pf::log::error("BuyDrinks: no stocked slot, the machine cannot be played");
        // With isGame off, ClickButton ignores every press, so the missing goal is never used.
        isGame = false;
        return;
    }
    // Kept slots fill the list from the front, so an index below their number hits a filled entry.
    currItem = visitedItems[static_cast<size_t>(pf::Random::Range(0, std::min(kept, kStocked)))];
    auto* code = currItem->gameObject().getComponent<DrinkCode>();
    Code = code ? code->Code : std::string();
    // itemsSprite and tasksSprite are parallel lists: the drink found at index 2 shows task
    // picture 2. A drink without a matching picture leaves Task as it was.
    for (size_t l = 0; l < itemsSprite.size(); ++l)
        if (currItem->sprite == itemsSprite[l] && l < tasksSprite.size() && Task) Task->sprite = tasksSprite[l];
    pf::log::info("BuyDrinks: the code of the drink to get is " + Code);
}

void BuyDrinks::stock() {
    int slots = static_cast<int>(closeItmes.size());
    int live = static_cast<int>(std::count_if(closeItmes.begin(), closeItmes.end(), [](auto& r) { return bool(r); }));
    // Takes the smallest of the three limits: 4 live slots and 8 drinks allow at most 4, each with
    // a different entry of itemsSprite.
    int want = std::min({kStocked, static_cast<int>(itemsSprite.size()), live});
    if (want < kStocked)
        pf::log::error("BuyDrinks: " + std::to_string(live) + " slots and " + std::to_string(itemsSprite.size()) +
                       " drinks, stocking only " + std::to_string(want));
    for (int i = 0; i < want; ++i) {
        pf::UIImage* slot = nullptr;
        // A drawn slot that already holds a drink is drawn again; `want` never exceeds the
        // free slots, so this ends.
        while (!slot) {
            auto& candidate = closeItmes[static_cast<size_t>(pf::Random::Range(0, slots))];
            if (candidate && candidate->gameObject().tag != kVisited) slot = candidate.get();
        }
        slot->sprite = itemsSprite[static_cast<size_t>(i)];
        // The tag does two jobs: it stops this slot being drawn again, and it tells start() which
        // slots to keep. No slot may carry it before stocking.
        slot->gameObject().tag = kVisited;
    }
}

void BuyDrinks::keepStocked(pf::UIImage* slot) {
    // The list starts as six empty entries: a stocked slot takes the first empty one, so
    // the six entries are exactly the stocked slots, in slot order.
    for (auto& entry : visitedItems)
        if (!entry) {
            entry = slot;
            return;
        }
    visitedItems.emplace_back(slot);
}

void BuyDrinks::update() {
    if (currCodeText) currCodeText->text = currCode;
}

void BuyDrinks::ClickButton(const std::string& codeElement) {
    if (!isGame) return;
    if (codeElement == "Enter") {
        // A wrong code leaves isGame on, so the player can try again.
        if (currCode != Code) {
            playOn(audioSource.get(), ErrorResult);
            text::kDrinksError.apply(currCode);
            return;
        }
        success();
        return;
    }
    playOn(audioSource.get(), ClickSound);
    if (codeElement == "Clear") {
        currCode.clear();
        return;
    }
    // The message sits in the input string, so it is dropped before the next key is added: "ERROR"
    // followed by 4 becomes "4", not "ERROR4".
    if (currCode == "ERROR" || currCode == "ОШИБКА") currCode.clear();
    currCode += codeElement;
}

void BuyDrinks::success() {
    // Cleared first, so further presses do nothing and the chore completes once. That also frees
    // currCode to hold the success text.
    isGame = false;
    playOn(audioSource.get(), SuccessResult);
    if (currItem) {
        currItem->gameObject().setSiblingIndex(kFallingSiblingIndex);
        // Gravity is turned on for the chosen drink alone, which makes it fall; a drink without a
        // body stays put and the chore still completes.
        if (auto* rb = currItem->gameObject().getComponent<pf::Rigidbody2D>()) rb->gravityScale = 1;
    }
    text::kDrinksSuccess.apply(currCode);
    setCompletedTitle();
    requestInterstitial();
}

}  // namespace tasks
