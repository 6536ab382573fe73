#pragma once

namespace pf {
class Scene;
}

namespace crew {
// Index of the platform showcase scene (outside the game's own table).
constexpr int kDemoScene = 99;
void buildDemoScene(pf::Scene& scene);
}  // namespace crew
