#pragma once

namespace pf {
class GameObject;
}

namespace tasks {

// Each builds one chore: its console panel as an inactive child of `canvas` (the hub only
// ever activates it), the controller on it with every field wired, and its title and close
// button. Returns the chore object, which goes into MiniGames::Tasks in the hub's order.
pf::GameObject* buildCalibrateDistributor(pf::GameObject* canvas);
pf::GameObject* buildPrimeShields(pf::GameObject* canvas);
pf::GameObject* buildUnlockManifolds(pf::GameObject* canvas);
pf::GameObject* buildRecordTemperature(pf::GameObject* canvas);
pf::GameObject* buildStartReactor(pf::GameObject* canvas);
pf::GameObject* buildSwipeCard(pf::GameObject* canvas);
pf::GameObject* buildBuyDrinks(pf::GameObject* canvas);

}  // namespace tasks
