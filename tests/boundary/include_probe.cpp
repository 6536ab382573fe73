// Compiled (not built) by the ModeBoundary tests with a mode's include path: see
// tools/mode_boundary.cmake. CREW_PROBE_HEADER names the header to try.
#include CREW_PROBE_HEADER
