#pragma once

namespace pf {
class Scene;
}

namespace tasks {

// Scene 3: the chore hub. A button per chore (in the hub's order), the menu button, the
// info panel (UIPanel) and the hint strip (TasksPanel), and the seven chore panels, hidden
// until their button is pressed. Holds an AdsController; the Back key goes to the menu.
void buildChoreHub(pf::Scene& scene);

}  // namespace tasks
