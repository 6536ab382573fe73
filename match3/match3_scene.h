#pragma once

namespace pf {
class Scene;
}

namespace match3 {

// Layer of the tiles' contact shapes; the board's point queries look at it alone.
constexpr int kTileLayer = 8;

// Scene 10: the board, its camera and backdrop, the score, the rule toggle and the menu button.
void buildMatch3Scene(pf::Scene& scene);

}  // namespace match3
