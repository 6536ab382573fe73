#pragma once

namespace pf {
class Scene;
}

namespace runner {

// Scene 9: the side-scrolling runner. Builds the camera and the space behind, the scrolling
// walkway, the crew character with its controller, the obstacle spawner with its six
// templates, the particle emitter, the score texts, the jump control over the lower part
// of the screen, the lose panel, an AdsController and the Back key (back to the menu).
void buildRunnerScene(pf::Scene& scene);

// Walkway surface (world y) and the character's place (world x).
constexpr float kGroundY = -2.78f;
constexpr float kPlayerX = -2.2f;

}  // namespace runner
