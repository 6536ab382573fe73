#include "platform/core/game_object.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_frame.h"
#include "tasks/chore_look.h"
#include "tasks/chore_titles.h"

namespace tasks {

pf::GameObject* buildStartReactor(pf::GameObject* canvas) {
    look::ChorePanel panel = look::makeChorePanel(canvas, "StartReactorChore", text::kReactorTitle, pf::Color::rgb(0x7ee05a));
    look::wireFrame(panel, panel.root->addComponent<ChoreFrame>());
    return panel.root;
}

}  // namespace tasks
