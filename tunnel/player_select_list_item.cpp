/*
 * Ties one list row to a ball by its index and passes the row's clicks to the controller with that
 * index. The tint is worked out each frame from the stored selection, so picking one ball clears
 * the old row's tint without the rows knowing of each other.
 */
#include "tunnel/player_select_list_item.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tunnel/game_manager.h"
#include "tunnel/number_format.h"

namespace Corvane {

void PlayerSelectListItem::Setup(int index) {
    playerInfoIndex = index;
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || index >= static_cast<int>(gm->PlayerInfos().size())) return;
    const auto& info = gm->PlayerInfos()[index];
    if (iconImage) {
        iconImage->sprite = info.icon;
        iconImage->color = info.iconColor;
    }
    if (coinAmountText) coinAmountText->text = generalNumber(info.unlockAmount);
    // Both buttons follow the same flag in opposite senses, so a row offers either unlocking or
    // selecting.
    if (unlockButton) unlockButton->setActive(info.locked);
    if (selectButton) selectButton->setActive(!info.locked);
}

void PlayerSelectListItem::update() {
    if (backgroundImage)
        backgroundImage->color = playerInfoIndex == GameManager::CurrentPlayerIndex() ? selectedColor : normalColor;
}

void PlayerSelectListItem::UnlockClicked() {
    GameManager* gm = GameManager::Instance();
    // A refused unlock, such as too few drops, leaves the row as it was.
    if (!gm || !gm->UnlockPlayer(playerInfoIndex)) return;
    // Setup does not run again here, so the buttons are swapped by hand.
    if (unlockButton) unlockButton->setActive(false);
    if (selectButton) selectButton->setActive(true);
}

void PlayerSelectListItem::SelectClicked() {
    if (GameManager* gm = GameManager::Instance()) gm->SwapPlayer(playerInfoIndex);
}

}  // namespace Corvane
