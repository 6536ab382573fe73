#pragma once

#include <functional>
#include <string>

// What the settings panel needs of the input recorder, which the loop owns: whether to offer
// "save recording" and the saving itself.
namespace pf::recording {

// The settings panel offers "save recording": while recording (--record, or ?record=1 in the
// browser), and while a recording is played back (so the game looks and answers taps as it
// did when it was recorded).
bool offered();
void offerInPlayback();

// Writes out what is held; in the browser the file is also offered as a download.
// Returns the file's path ("" when no recording is on).
std::string save();

// The running recorder: whether it is writing, and how it saves. Set by the loop that owns it,
// cleared (empty functions) when it ends.
void setRecorder(std::function<bool()> active, std::function<std::string()> save);

}  // namespace pf::recording
