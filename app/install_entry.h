#pragma once

namespace pf {
class GameObject;
}

namespace app {

// The settings panel's "install" button: shown while the platform offers installing the
// game as an app (a phone's browser), gone once it is installed or the offer is withdrawn.
// While shown, the card grows at its foot to hold it. `card` is the panel's card.
void addInstallEntry(pf::GameObject* card);

}  // namespace app
