#include "platform/core/game_object.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_frame.h"
#include "tasks/chore_look.h"
#include "tasks/chore_titles.h"

namespace tasks {

pf::GameObject* buildBuyDrinks(pf::GameObject* canvas) {
    look::ChorePanel panel = look::makeChorePanel(canvas, "BuyDrinksChore", text::kDrinksTitle, pf::Color::rgb(0xff6f9f));
    look::wireFrame(panel, panel.root->addComponent<ChoreFrame>());
    return panel.root;
}

}  // namespace tasks
