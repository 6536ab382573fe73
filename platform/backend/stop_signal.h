#pragma once

namespace pf::stop_signal {

// Catches SIGTERM and SIGINT (a headless run has no window whose events would carry them):
// the loop asks requested() each frame and ends the run the normal way, saving as it goes.
void install();
bool requested();

}  // namespace pf::stop_signal
