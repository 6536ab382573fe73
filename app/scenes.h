#pragma once

namespace pf {
class Scene;
}

namespace app {

// Scene 0: the main menu.
void buildMainMenu(pf::Scene&);

}  // namespace app
