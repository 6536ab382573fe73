#include "app/dresser/dresser_scenes.h"

#include "app/scenes.h"

namespace app {

// Stand-ins until the two scenes are built on the sprite and animation layers.
void buildDresserScene(pf::Scene& scene) { buildPlaceholderScene(scene, 2); }
void buildAnimationScene(pf::Scene& scene) { buildPlaceholderScene(scene, 8); }

}  // namespace app
