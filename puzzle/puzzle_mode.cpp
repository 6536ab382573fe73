/*
 * Runs a tile-swapping puzzle: a picture's nine pieces are dealt in random order, and two taps
 * exchange two tiles until every piece is in place. arr_ind holds, for each board position, the
 * index in Images dealt or swapped there. solved() reads arr_ind and not the sprites, so both have
 * to change together. isGame gates the taps: a win clears it, and start or ReloadImage sets it
 * again.
 */
#include "puzzle/puzzle_mode.h"

#include <algorithm>
#include <string>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzle/puzzle_texts.h"

namespace puzzle {

namespace {
constexpr int kPieces = 9;
}

PuzzleMode::PuzzleMode() {
    // Each method is registered under a text name, which has to stay as it is for whatever calls
    // it by that name.
    bindMethod("ReloadImage", [this] { ReloadImage(); });
    bindMethod("GenerateImg", [this] { GenerateImg(); });
    bindMethod("InMenu", [this] { InMenu(); });
}

void PuzzleMode::start() {
    playClick();
    isSelected = false;
    isGame = true;
    GenerateImg();
}

void PuzzleMode::GenerateImg() {
    const int pictures = pictureCount();
    if (pictures < 1) {
        pf::log::error("PuzzleMode: no whole picture in Images (" + std::to_string(Images.size()) +
                       " sprites); nothing dealt");
        return;
    }
    if (pictures < 2) {
        // A different picture every deal cannot be drawn from one: deal it again rather
        // than draw for ever.
        pf::log::warning("PuzzleMode: only one picture in Images; it is dealt every time");
        countImg = 0;
    } else {
        // Redraws until the picture differs from the last one; this ends because at least two
        // pictures exist here.
        do countImg = pf::Random::Range(0, pictures);
        while (countImg == prevCountImg);
    }
    prevCountImg = countImg;
    if (preparePicture) preparePicture(countImg);

    // Picture 2 owns entries 18 to 26 of Images, in solved order.
    const int first = kPieces * countImg;
    for (int i = 0; i < kPieces; ++i) {
        int entry;
        do entry = pf::Random::Range(first, first + kPieces);
        while (std::find(arr_ind.begin(), arr_ind.begin() + i, entry) != arr_ind.begin() + i);
        arr_ind[i] = entry;
        setTileSprite(i, entry);
    }
}

// The first tap marks a tile, and the second clears the mark and swaps. Taps after a win are
// ignored until a new deal.
void PuzzleMode::ClickButton(pf::GameObject* curButton) {
    if (!isGame) return;
    playClick();
    if (!isSelected) {
        isSelected = true;
        prevButton = curButton;
        setSelect(prevButton, true);
        return;
    }
    isSelected = false;
    setSelect(prevButton, false);
    if (prevButton == curButton) return;  // the same tile again: the pair is cancelled

    auto* a = curButton ? curButton->getComponent<pf::UIImage>() : nullptr;
    auto* b = prevButton ? prevButton->getComponent<pf::UIImage>() : nullptr;
    if (a && b) std::swap(a->sprite, b->sprite);

    int i = positionOf(curButton);
    int j = positionOf(prevButton.get());
    if (i < 0 || j < 0) {
        pf::log::warning("PuzzleMode: a tapped tile is not one of the nine; the order is left as it was");
        return;
    }
    // Repeats the sprite swap in the order that solved() checks.
    std::swap(arr_ind[i], arr_ind[j]);

    if (!solved()) return;
    if (WinPanel) {
        // Hidden and shown again, so its entrance plays even when it is already up.
        WinPanel->setActive(false);
        WinPanel->setActive(true);
    }
    // Cleared after the panel is shown, so the board stays locked behind it.
    isGame = false;
    if (auto* winAudio = pf::engine().find("WinAudio"))
        if (auto* source = winAudio->getComponent<pf::AudioSource>()) source->play();
    if (modeNametxt) text::kWin.apply(modeNametxt->text);
}

void PuzzleMode::ReloadImage() {
    app::AdsController::Show();
    playClick();
    isGame = true;
    if (modeNametxt) text::kCollect.apply(modeNametxt->text);
    GenerateImg();
}

void PuzzleMode::InMenu() { pf::engine().loadScene(0); }

// Position j must hold entry 9 * countImg + j: for picture 1 that is 9, 10 and on to 17.
bool PuzzleMode::solved() const {
    for (int j = 0; j < kPieces; ++j)
        if (arr_ind[j] != kPieces * countImg + j) return false;
    return true;
}

void PuzzleMode::playClick() {
    if (auto* source = gameObject().getComponent<pf::AudioSource>()) source->play();
}

void PuzzleMode::setTileSprite(int position, int entry) {
    if (position >= static_cast<int>(Buttons.size()) || !Buttons[position]) {
        pf::log::warning("PuzzleMode: no tile at position " + std::to_string(position));
        return;
    }
    // An entry outside Images leaves the tile's present sprite in place.
    if (entry < 0 || entry >= static_cast<int>(Images.size())) return;
    Buttons[position]->sprite = Images[entry];
}

void PuzzleMode::setSelect(const pf::ObjectRef& tile, bool on) {
    if (!tile) return;
    if (auto* animator = tile->getComponent<pf::Animator>()) animator->setBool("Select", on);
}

// Matches by object identity, and returns -1 for null or for an object that is not on the board.
int PuzzleMode::positionOf(const pf::GameObject* tile) const {
    if (!tile) return -1;
    for (int i = 0; i < static_cast<int>(Buttons.size()); ++i)
        if (Buttons[i] && &Buttons[i]->gameObject() == tile) return i;
    return -1;
}

}  // namespace puzzle
