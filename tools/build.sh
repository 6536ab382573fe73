#!/usr/bin/env bash
# Configures (once) and builds incrementally. BUILD_DIR and BUILD_TYPE may be set by the caller.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${BUILD_DIR:-$root/build/${BUILD_TYPE:-Release}}"
type="${BUILD_TYPE:-Release}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # Our own static mixer and physics (tools/native_libs.sh); Debian's shared ones if they
  # cannot be built here (the game then works the same, with more memory at start).
  prefix=()
  if libs="$("$root/tools/native_libs.sh")"; then
    prefix=(-DCMAKE_PREFIX_PATH="$libs")
  else
    echo "build: using Debian's shared SDL2_mixer and Box2D instead" >&2
  fi
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${prefix[@]}" ${CMAKE_EXTRA:-} >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" -- --no-print-directory ${BUILD_TARGETS:-}
