/*
 * Ties the modes together: a table gives each scene its index, name and builder, and the
 * platform's app runner receives the function that fills it. Other code loads scenes by these
 * indices, as GameLogic does with 0 for the menu, so renumbering an entry means changing its
 * callers too.
 */
#include "main/game.h"

#include "app/dresser/dresser_scenes.h"
#include "app/scenes.h"
#include "main/demo_scene.h"
#include "match3/match3_scene.h"
#include "platform/backend/app.h"
#include "platform/core/engine.h"
#include "puzzle/puzzle_scene.h"
#include "quiz/quiz_scene.h"
#include "tasks/hub_scene.h"

namespace crew {

void registerScenes(pf::Engine& e) {
    e.registerScene(0, "MainMenu", app::buildMainMenu);
    e.registerScene(1, "Quiz", quiz::buildQuizScene);
    e.registerScene(2, "Dresser", app::buildDresserScene);
    e.registerScene(3, "ChoreHub", tasks::buildChoreHub);
    e.registerScene(4, "Puzzle", puzzle::buildPuzzleScene);
    // The map modes tell the maps apart by these scene names.
    e.registerScene(5, "Halvane", [](pf::Scene& s) { app::buildPlaceholderScene(s, 5); });
    // The placeholder builder also needs the scene's index, so a lambda supplies it; keep it equal
    // to the index registered beside it.
    e.registerScene(6, "Ostrel", [](pf::Scene& s) { app::buildPlaceholderScene(s, 6); });
    e.registerScene(7, "Quarn", [](pf::Scene& s) { app::buildPlaceholderScene(s, 7); });
    e.registerScene(8, "AnimationViewer", app::buildAnimationScene);
    e.registerScene(9, "Runner", [](pf::Scene& s) { app::buildPlaceholderScene(s, 9); });
    e.registerScene(10, "MatchThree", match3::buildMatch3Scene);
    e.registerScene(11, "TheAirship", [](pf::Scene& s) { app::buildPlaceholderScene(s, 11); });
    e.registerScene(12, "Tunnel", [](pf::Scene& s) { app::buildPlaceholderScene(s, 12); });
    // The platform's own showcase, for checking the engine apart from any mode.
    e.registerScene(kDemoScene, "Demo", buildDemoScene);
}

// The table is passed as a callback, not filled here, because the engine it needs comes from the
// runner.
int runGame(int argc, char** argv) { return pf::runApp(argc, argv, registerScenes); }

}  // namespace crew
