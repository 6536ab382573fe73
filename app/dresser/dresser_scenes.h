#pragma once

namespace pf {
class Scene;
}

namespace app {

// Scene 2: the dresser (CustomizationMode) — a crew member with a hat, costume, pet and
// body colour changed at random, one button per item and one for everything at once.
void buildDresserScene(pf::Scene& scene);
// Scene 8: the animation viewer (AnimationMode) — one button steps the crew member
// through its seven animations.
void buildAnimationScene(pf::Scene& scene);

}  // namespace app
