#!/usr/bin/env bash
# Builds the game for the browser into build/Web/site (incrementally): the page, the script,
# the wasm and the packed assets, the web-app manifest with its icons, and the service
# worker that keeps all of it for offline starts. Needs the libraries of tools/web/libs.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$root/tools/web/env.sh"
dir="${WEB_BUILD_DIR:-$root/build/Web}"
site="$dir/site"
jobs="${CREW_WEB_JOBS:-4}"

crew_web_setup_emcc
if [ ! -f "$dir/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$crew_web_node;--no-experimental-fetch" \
    -DCMAKE_PREFIX_PATH="$crew_web_prefix" -DCMAKE_FIND_ROOT_PATH="$crew_web_prefix" >/dev/null
fi
cmake --build "$dir" -j"$jobs" --target crew-arcade -- --no-print-directory

# Icons from the game's own art, painted by a small desktop program.
icons_stamp="$site/icons/.painted"
if [ ! -f "$icons_stamp" ] || [ -n "$(find "$root/app/art" "$root/tools/web/icons.cpp" -newer "$icons_stamp" -print -quit)" ]; then
  BUILD_TARGETS="crew_web_icons" "$root/tools/build.sh" >/dev/null
  mkdir -p "$site/icons"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/Release/crew_web_icons" "$site/icons"
  touch "$icons_stamp"
fi

cp "$root/tools/web/page/manifest.webmanifest" "$site/"
cp "$root/assets/fonts/LICENSE-DejaVu.txt" "$site/"

# The build's name, the page and the service worker, from the files' digests (site.js).
"$crew_web_node" "$root/tools/web/site.js" "$site" "$root/tools/web/page"
echo "web build: $site"
