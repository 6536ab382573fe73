#!/usr/bin/env bash
# The browser test of ./test: builds the game for the browser (incrementally) and plays it in
# the machine's Chromium, headless, as a phone. Runs only where the browser build can:
# Chromium and node installed and the browser libraries built (./web does all three, once);
# otherwise it says why it is skipped and succeeds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$root/tools/web/env.sh"
skip() {
  echo "Browser test skipped: $1 (./web sets it up)."
  exit 0
}
chromium_bin="$(command -v chromium || true)"
[ -n "$chromium_bin" ] || skip "no chromium on this machine"
[ -n "$crew_web_node" ] || skip "no node on this machine"
command -v emcc >/dev/null 2>&1 || skip "no emscripten on this machine"
ls "$crew_web_prefix"/.crew-libs-* >/dev/null 2>&1 || skip "the browser libraries are not built in $crew_web_prefix"

tests="$root/tools/web/browser-test"
if [ ! -f "$tests/node_modules/playwright-core/package.json" ] ||
   [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  # playwright-core alone: it drives the installed Chromium and downloads no browser.
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    skip "npm could not install playwright-core"
fi
echo "Browser test: building the game for the browser"
mkdir -p "$root/build"
log="$root/build/web-build.log"
# The other compiler's warnings stay in the log; a failed build shows its end.
if ! CREW_WEB_JOBS="${CREW_WEB_JOBS:-$(nproc)}" "$root/tools/web/build.sh" >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "Browser test: the browser build failed (whole log: $log)"
  exit 1
fi
node "$tests/play_test.js" --site "$root/build/Web/site" --chromium "$chromium_bin" ${CREW_WEB_SHOTS:+--shots "$CREW_WEB_SHOTS"}
