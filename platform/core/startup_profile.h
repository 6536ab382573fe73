#pragma once
#include <string>

namespace pf::startup {

// Stages of start-up up to the first presented frame: each mark records the milliseconds
// since the profile began and the resident memory at that moment. Off unless enabled; a
// mark then costs a clock read and one small file read.
void begin(bool enabled);
bool enabled();
void mark(const std::string& stage);
// The table of stages: time and memory at each, and what each stage added.
std::string report();

}  // namespace pf::startup
