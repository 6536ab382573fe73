#pragma once

namespace pf {
class Scene;
}

namespace quiz {

// Scene 1: the quiz screen. Builds the background, the picture, the question, the counter,
// the four answer buttons, the menu and rate buttons, the GameManager wired to all of them,
// an AdsController and the Back key (same as the menu button).
void buildQuizScene(pf::Scene& scene);

}  // namespace quiz
