#pragma once

namespace pf {
class Scene;
}

namespace app {

// Scene 0: the main menu.
void buildMainMenu(pf::Scene&);
// A plain stand-in for a mode not built yet: its title, a short "coming soon" line and a
// back button to the menu.
void buildPlaceholderScene(pf::Scene&, int index);

}  // namespace app
