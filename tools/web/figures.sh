#!/usr/bin/env bash
# Prints the browser build's figures beside the desktop window's: bytes as served, and time
# to the first frame (headless Chromium on a phone screen; the desktop game under Xvfb).
# Run ./web --build-only first. Usage: tools/web/figures.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tests="$root/tools/web/browser-test"
[ -f "$root/build/Web/site/crew-arcade.wasm" ] || { echo "figures: no browser build (run ./web --build-only)" >&2; exit 1; }
[ -f "$tests/node_modules/playwright-core/package.json" ] || (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
BUILD_TARGETS="crew-arcade" "$root/tools/build.sh" >/dev/null
run=(node "$tests/figures.js" --site "$root/build/Web/site" --chromium "$(command -v chromium)"
     --desktop "$root/build/Release/crew-arcade" --runs "${1:-5}")
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 720x1280x24" "${run[@]}"
else
  "${run[@]}"
fi
