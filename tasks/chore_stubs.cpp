// Stand-ins for the chores not built yet: the console with its title and close button, so
// the hub opens all seven.
#include "platform/core/game_object.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_frame.h"
#include "tasks/chore_look.h"
#include "tasks/chore_titles.h"

namespace tasks {

namespace {
pf::GameObject* standIn(pf::GameObject* canvas, const char* name, const app::Localized& title, pf::Color accent) {
    look::ChorePanel panel = look::makeChorePanel(canvas, name, title, accent);
    look::wireFrame(panel, panel.root->addComponent<ChoreFrame>());
    return panel.root;
}
}  // namespace

pf::GameObject* buildUnlockManifolds(pf::GameObject* canvas) {
    return standIn(canvas, "UnlockManifoldsChore", text::kManifoldsTitle, pf::Color::rgb(0x3fd6b6));
}
pf::GameObject* buildRecordTemperature(pf::GameObject* canvas) {
    return standIn(canvas, "RecordTemperatureChore", text::kTemperatureTitle, pf::Color::rgb(0xff8a5b));
}
pf::GameObject* buildSwipeCard(pf::GameObject* canvas) {
    return standIn(canvas, "SwipeCardChore", text::kSwipeCardTitle, pf::Color::rgb(0xb88bff));
}

}  // namespace tasks
