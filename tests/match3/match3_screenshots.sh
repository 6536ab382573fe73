#!/bin/bash
# Screenshots of the board: fresh, a selection, a clear in progress, the fall and a cascade,
# at the phone size and on a wide and a tall screen. Seed 3 holds runs the swap of
# Node-8 and Node-15 completes, and the fall brings another.
BIN=${BIN:-build/Release/crew-arcade}
OUT=${OUT:-/tmp/match3shots}; mkdir -p "$OUT"
for SIZE in 720x1280 1280x720 1080x2340; do
  P=$OUT/prefs-$SIZE; rm -rf "$P"; mkdir -p "$P"
  S=$OUT/script-$SIZE.txt
  { echo "0.4 screenshot $OUT/${SIZE}_fresh.png"
    echo "0.5 tap Node-8"
    echo "0.55 screenshot $OUT/${SIZE}_selected.png"
    echo "0.6 tap Node-15"
    echo "1.1 screenshot $OUT/${SIZE}_clearing.png"
    echo "1.5 screenshot $OUT/${SIZE}_falling.png"
    echo "3.5 screenshot $OUT/${SIZE}_cascade.png"; } > "$S"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$BIN" --headless --scene 10 --seed 3 \
    --ads always --size $SIZE --prefs-dir "$P" --script "$S" --seconds 3.6 >/dev/null 2>"$OUT/err-$SIZE.txt"
done
ls "$OUT"/*.png
