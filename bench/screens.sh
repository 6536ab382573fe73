#!/usr/bin/env bash
# Screenshots of every scene (and the menu's panels) at three screen sizes, headless, so two
# builds can be compared picture by picture:
#   bench/screens.sh OUT_DIR [build dir] [--cache-dir DIR]   then   bench/screens.sh --compare A B
# Same pixels give the same PNG bytes (one encoder, same settings), so files are compared as bytes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "${1:-}" == "--compare" ]]; then
  a="$2"; b="$3"; same=0; differ=0
  for f in "$a"/*.png; do
    n="$(basename "$f")"
    if [[ ! -f "$b/$n" ]]; then echo "missing in $b: $n"; differ=$((differ + 1))
    elif cmp -s "$f" "$b/$n"; then same=$((same + 1))
    else echo "differs: $n"; differ=$((differ + 1)); fi
  done
  echo "$same identical, $differ different"
  [[ $differ -eq 0 ]]
  exit
fi
out="$1"; build="${2:-$root/build/Release}"; shift $(( $# >= 2 ? 2 : 1 )); extra=("$@")
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
shoot() {  # name size scene frames [script]
  local name="$1" size="$2" scene="$3" frames="$4" script="${5:-}"
  local args=(--headless --size "$size" --scene "$scene" --frames "$frames" --seed 7 --device-lang en
              --prefs-dir "$work/prefs-$name-$size" --screenshot "$out/$name-$size.png" ${extra[@]+"${extra[@]}"})
  [[ -n "$script" ]] && { printf '%s\n' "$script" > "$work/$name.txt"; args+=(--script "$work/$name.txt"); }
  "$build/crew-arcade" "${args[@]}" > "$work/log" 2>&1 || { echo "failed: $name $size"; tail -3 "$work/log"; }
}
for size in 720x1280 1280x720 1080x2340; do
  for scene in 0 1 2 3 4 5 6 7 8 9 10 11 12 99; do shoot "scene$scene" "$size" "$scene" 30; done
  shoot menu-modes "$size" 0 60 "0.3 tap ModesPanelOpen"
  shoot menu-maps "$size" 0 60 "0.2 tap ModesPanelOpen
0.5 tap MapSelectPanelOpen"
  shoot menu-settings "$size" 0 60 "0.3 tap SettingsPanelOpen"
  shoot menu-language "$size" 0 80 "0.3 tap SettingsPanelOpen
0.7 tap DropDownValue"
  shoot menu-policy "$size" 0 60 "0.3 tap OpenPolicy"
  shoot menu-back "$size" 0 90 "0.2 tap ModesPanelOpen
0.5 tap ModesPanelClose"
done
