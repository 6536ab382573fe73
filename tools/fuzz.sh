#!/usr/bin/env bash
# Fuzzes every parser of outside data with libFuzzer (clang-14, address + undefined
# sanitizers). Usage: tools/fuzz.sh [SECONDS per target, default 600] [target ...]
# Inputs that find new paths are kept in build/Fuzz/corpus/<target> (seeded from
# tests/fuzz/corpus/<target>); crashes land in build/Fuzz/findings/<target>: fix them and
# copy the input into tests/fuzz/corpus/<target> so the test suite replays it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
shift || true
"$root/tools/deps.sh"
missing=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
dir="$root/build/Fuzz"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCREW_FUZZ=ON -DCREW_BENCH=OFF >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}" -- --no-print-directory >/dev/null
# Targets that read their input from a file keep it in memory-backed storage where there is one.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  name="${t%_fuzz}"
  corpus="$dir/corpus/$name" findings="$dir/findings/$name"
  mkdir -p "$corpus" "$findings"
  log="$dir/$name.log"
  if "$dir/$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" -close_fd_mask=3 \
       "$corpus" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    result="no finding"
  else
    result="FINDING (see $findings and $log)"
    status=1
  fi
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || echo "cov: ?")
  printf '%-14s %8s s  %12s executions  %-22s corpus %5s  %s\n' "$name" "$seconds" "$runs" "$cov" \
    "$(find "$corpus" -type f | wc -l)" "$result"
done
exit $status
