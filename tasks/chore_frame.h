#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace pf {
class Text;
class AudioSource;
class AudioClip;
}  // namespace pf

namespace tasks {

// The hub's scene index: every chore returns there, which also resets every chore.
inline constexpr int kHubScene = 3;

// What every chore controller shares: the title label, the close handler and the
// completion step. A chore derives from it, wires NameGame and its sound source, and calls
// completeChore() at the moment its winning condition is met, after setting its own guard.
class ChoreFrame : public pf::Component {
public:
    pf::Text* NameGame = nullptr;

    // Loads the hub again, whatever state the chore is in.
    void CloseGame();

protected:
    // Steps 2 to 4 of completion: plays `completionClip` on `source` (cutting what it
    // played), writes the localized completion title into NameGame (an unknown language id
    // leaves the title), runs `between` (the chore's own completion effects, may be empty),
    // and asks for an interstitial as the very last action.
    void completeChore(pf::AudioSource* source, const std::shared_ptr<pf::AudioClip>& completionClip,
                       const std::function<void()>& between = {});
    // Puts `clip` on `source` and starts it from the beginning (a new sound cuts the last).
    static void playOn(pf::AudioSource* source, const std::shared_ptr<pf::AudioClip>& clip);
    // The pieces of completion, for chores whose order differs from completeChore's.
    void setCompletedTitle();
    static void requestInterstitial();
};

}  // namespace tasks
