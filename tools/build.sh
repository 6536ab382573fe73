#!/usr/bin/env bash
# Configures (once) and builds incrementally. BUILD_DIR and BUILD_TYPE may be set by the caller.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${BUILD_DIR:-$root/build/${BUILD_TYPE:-Release}}"
type="${BUILD_TYPE:-Release}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" ${CMAKE_EXTRA:-} >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" -- --no-print-directory ${BUILD_TARGETS:-}
