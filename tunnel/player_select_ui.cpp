/*
 * Builds the ball list on the first showing and refills its rows on each one, so row i shows the
 * current lock and price of ball i. Enabling also records the state to return to, which the back
 * button later hands to the controller.
 */
#include "tunnel/player_select_ui.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "tunnel/game_manager.h"
#include "tunnel/number_format.h"
#include "tunnel/player_select_list_item.h"

namespace Corvane {

void PlayerSelectUI::onEnable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Shown from inside ChangeGameState, before the state changes: this is where we came from.
    m_returnState = static_cast<int>(gm->gameState == GameState::Idle ? GameState::Idle : GameState::Over);
    const int count = static_cast<int>(gm->PlayerInfos().size());
    // The optional is filled even when there are no balls, so rows are never made twice.
    if (!listItems) {
        listItems.emplace();
        for (int i = 0; i < count; ++i) {
            pf::GameObject* row = pf::engine().instantiate(itemTemplate, listContent.get(), false);
            row->name = "listItems" + std::to_string(i);  // scripts aim at rows by these names
            listItems->emplace_back(row->getComponent<PlayerSelectListItem>());
        }
    }
    // Bounded by both counts, because rows are not added later: with five rows and six balls, the
    // sixth ball gets no row.
    for (int i = 0; i < count && i < static_cast<int>(listItems->size()); ++i)
        if (auto* item = (*listItems)[i].get()) item->Setup(i);
    update();
}

void PlayerSelectUI::update() {
    if (coinsAmountText) coinsAmountText->text = generalNumber(GameManager::DropsCollected());
}

// Leads to Idle only if the panel was opened from Idle; opening it from any other state leads to
// Over.
void PlayerSelectUI::BackClicked() {
    if (GameManager* gm = GameManager::Instance()) gm->ChangeGameState(static_cast<GameState>(m_returnState));
}

}  // namespace Corvane
