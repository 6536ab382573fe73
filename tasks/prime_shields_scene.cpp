#include "platform/core/game_object.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_frame.h"
#include "tasks/chore_look.h"
#include "tasks/chore_titles.h"

namespace tasks {

pf::GameObject* buildPrimeShields(pf::GameObject* canvas) {
    look::ChorePanel panel = look::makeChorePanel(canvas, "PrimeShieldsChore", text::kShieldsTitle, pf::Color::rgb(0x5aa9ff));
    look::wireFrame(panel, panel.root->addComponent<ChoreFrame>());
    return panel.root;
}

}  // namespace tasks
