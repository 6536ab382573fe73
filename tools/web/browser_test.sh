#!/usr/bin/env bash
# The browser stage of ./test: sets up what the browser build needs (Debian's emscripten,
# chromium and node; the libraries built once into the user's cache, then reused; the
# test driver from npm), builds the game for the browser (incrementally), checks that a
# second link of the same sources gives byte-identical site files, and plays the build in
# headless Chromium as a phone (play_test.js, app_test.js).
#   tools/web/browser_test.sh           set up whatever is missing, then test
#   tools/web/browser_test.sh --quick   test only where the libraries are built already
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
quick=0
[ "${1:-}" = "--quick" ] && quick=1

"$root/tools/web/deps.sh"
. "$root/tools/web/env.sh"
if [ "$quick" = 1 ] && ! ls "$crew_web_prefix"/.crew-libs-* >/dev/null 2>&1; then
  echo "Browser test skipped (--quick): the browser libraries are not built yet in $crew_web_prefix"
  exit 0
fi
jobs="${CREW_WEB_JOBS:-$(nproc)}"
mkdir -p "$root/build"
if ! ls "$crew_web_prefix"/.crew-libs-* >/dev/null 2>&1; then
  echo "Browser test: building the browser libraries once (log: $root/build/web-libs.log)"
fi
CREW_WEB_JOBS="$jobs" "$root/tools/web/libs.sh" >"$root/build/web-libs.log" 2>&1 ||
  { tail -n 30 "$root/build/web-libs.log"; echo "Browser test: the browser libraries did not build"; exit 1; }
chromium_bin="$(command -v chromium)"
[ -n "$crew_web_node" ] || { echo "Browser test: no node on this machine"; exit 1; }

tests="$root/tools/web/browser-test"
if [ ! -f "$tests/node_modules/playwright-core/package.json" ] ||
   [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  # playwright-core alone: it drives the installed Chromium and downloads no browser.
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    { echo "Browser test: npm could not install playwright-core"; exit 1; }
fi

log="$root/build/web-build.log"
site="$root/build/Web/site"
build() {
  # The other compiler's warnings stay in the log; a failed build shows its end.
  if ! CREW_WEB_JOBS="$jobs" "$root/tools/web/build.sh" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "Browser test: the browser build failed (whole log: $log)"
    exit 1
  fi
}
digests() { (cd "$site" && find . -type f ! -name '.*' | LC_ALL=C sort | xargs sha256sum); }
echo "Browser test: building the game for the browser"
build
# The same sources linked again: every file of the site, and so the offline copy's name,
# must come out the same, or every player downloads the whole game again.
before="$(digests)"
rm -f "$site/crew-arcade.js"
build
if [ "$before" != "$(digests)" ]; then
  diff <(echo "$before") <(digests) || true
  echo "Browser test: linking the same sources again changed the site's files"
  exit 1
fi
echo "Browser test: a second link gives byte-identical files"

node "$tests/play_test.js" --site "$site" --chromium "$chromium_bin" ${CREW_WEB_SHOTS:+--shots "$CREW_WEB_SHOTS"}
node "$tests/app_test.js" --site "$site" --chromium "$chromium_bin" ${CREW_WEB_SHOTS:+--shots "$CREW_WEB_SHOTS"}
