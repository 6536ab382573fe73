#pragma once

namespace pf {
class Scene;
}

namespace puzzle {

// Scene 4: the picture puzzle. Builds the title, the three-by-three board of tiles, a small
// guide of the whole picture, the win panel (new picture, menu), the win sound, the
// PuzzleMode wired to all of them, an AdsController and the Back key (to the menu). The
// pictures are painted as they are dealt.
void buildPuzzleScene(pf::Scene& scene);

}  // namespace puzzle
