#!/usr/bin/env bash
# The long soak: every scene of the table played by a random player from a fixed seed for
# SECONDS of simulated time (default an hour) under the address+undefined sanitizer build,
# with leak checking at exit. Prints one line a scene: simulated time, inputs, peak memory,
# objects, and the verdict. Usage: tools/soak.sh [SECONDS] [JOBS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-3600}"
jobs="${2:-$(nproc)}"
"$root/tools/deps.sh"
BUILD_TYPE=Debug BUILD_DIR="$root/build/Sanitize" CMAKE_EXTRA="-DCREW_SANITIZE=ON" \
  BUILD_TARGETS="tests_soak crew-arcade" "$root/tools/build.sh" >/dev/null
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy CREW_SOAK_SECONDS="$seconds"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
bin="$root/build/Sanitize/tests_soak"
"$bin" --gtest_list_tests | awk '/^  /{ print $1 }' > "$out/cases"
start=$(date +%s)
xargs -P "$jobs" -I{} sh -c "'$bin' --gtest_filter='Scenes/Soak.RandomPlayNeitherCrashesNorLeaksNorGrows/{}' > '$out/{}.log' 2>&1" \
  < "$out/cases" || true
status=0
for c in $(cat "$out/cases"); do
  line=$(grep -E '^scene' "$out/$c.log" || echo "$c: no report")
  if grep -q '\[  PASSED  \] 1 test' "$out/$c.log"; then verdict=pass; else verdict=FAIL; status=1; fi
  echo "$line  $verdict"
  [ "$verdict" = FAIL ] && grep -E 'Failure|Expected|ERROR|error' "$out/$c.log" | head -5 | sed 's/^/    /'
done
echo "soak: ${seconds} s simulated per scene, $(( $(date +%s) - start )) s real"
exit $status
