#!/usr/bin/env bash
# Prints the browser build's figures beside a bare SDL2 page built the same way (same
# emscripten, SDL2 and link options; tools/web/bare): bytes on a first visit, time to the
# first frame on a first visit, a reload and an offline reload, and frames drawn a second in
# the menu at rest and while the runner, the tunnel and match-three play (headless
# Chromium as a phone, at DPR 1 and 3); then the desktop window's first frame under Xvfb.
# Builds what is missing first. Usage: tools/web/figures.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$root/tools/web/env.sh"
tests="$root/tools/web/browser-test"
site="$root/build/Web/site"
bare="$root/build/Web/bare"
"$root/tools/web/libs.sh"
[ -f "$site/crew-arcade.wasm" ] || "$root/tools/web/build.sh" >/dev/null
[ -f "$tests/node_modules/playwright-core/package.json" ] || (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

# The bare page: the game's own compile and link options for the browser (those of
# tools/web/web_setup.cmake that apply to C), SDL2 from the same prefix.
options="-O3 -mnontrapping-fptoint -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0"
if [ ! -f "$bare/bare.wasm" ] || [ "$root/tools/web/bare/bare.c" -nt "$bare/bare.wasm" ] ||
   [ "$(cat "$bare/.options" 2>/dev/null)" != "$options" ]; then
  crew_web_setup_emcc
  mkdir -p "$bare"
  # shellcheck disable=SC2086  # the options are words
  emcc $options "$root/tools/web/bare/bare.c" -I"$crew_web_prefix/include/SDL2" "$crew_web_prefix/lib/libSDL2.a" \
    -o "$bare/bare.js"
  echo "$options" > "$bare/.options"
fi
cp "$root/tools/web/bare/index.html" "$bare/"

BUILD_TARGETS="crew-arcade" "$root/tools/build.sh" >/dev/null
run=(node "$tests/figures.js" --site "$site" --bare "$bare" --chromium "$(command -v chromium)"
     --desktop "$root/build/Release/crew-arcade" --runs "${1:-5}")
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 720x1280x24" "${run[@]}"
else
  "${run[@]}"
fi
