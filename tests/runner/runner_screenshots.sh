#!/bin/bash
# Screenshots of the runner with seed 7: running, jumping over the drone, hit by a mine, the
# lose panel, hit by the first obstacle, and (seed 3) falling into the first hole; in each language at 720x1280, and in two
# languages at a wide (1280x720) and a tall (1080x2340) size. The jump times are those a
# player needs with this seed (the end-to-end test finds them from the dumps).
BIN=${BIN:-build/Release/crew-arcade}
OUT=${OUT:-/tmp/runnershots}; mkdir -p "$OUT"
JUMPS="4.7900 8.5800 11.7900 15.1800 18.2550 21.6850 25.4767 27.8867 31.1167 34.2250"
shoot() {  # code id size jumps-to-play seconds shots...
  local code=$1 id=$2 size=$3 keep=$4 secs=$5; shift 5
  local P=$OUT/prefs-$code-$size-$keep; rm -rf $P; mkdir -p $P
  printf '{"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":"%s"}}}\n' "$id" > $P/prefs.json
  local S=$P/script.txt; : > $S
  local n=0; for t in $JUMPS; do [ $n -lt $keep ] && echo "$t key Space" >> $S; n=$((n+1)); done
  for shot in "$@"; do echo "${shot#*:} screenshot $OUT/${code}_${size}_${shot%%:*}.png" >> $S; done
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$BIN" --headless --scene 9 --seed ${SEED:-7} \
    --ads never --size $size --prefs-dir $P --script $S --seconds $secs >/dev/null 2>$P/err.txt
}
for L in ru:РУССКИЙ en:ENGLISH es:ESPAÑOL; do
  code=${L%%:*}; id=${L#*:}
  shoot $code $id 720x1280 10 26.5 running:4.0 jumping:25.95
  shoot $code $id 720x1280 5 25.5 dead:22.7 losepanel:25.0
  shoot $code $id 720x1280 0 6.0 hit:5.3
  SEED=3 shoot $code $id 720x1280 0 6.0 fall:5.45  # with seed 3 the first obstacle is a hole
done
for L in en:ENGLISH es:ESPAÑOL; do
  code=${L%%:*}; id=${L#*:}
  for size in 1280x720 1080x2340; do
    shoot $code $id $size 10 26.5 running:4.0 jumping:25.95
    shoot $code $id $size 5 25.5 dead:22.7 losepanel:25.0
  done
done
ls $OUT/*.png
