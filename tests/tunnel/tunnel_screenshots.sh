#!/bin/bash
# Screenshots of the tunnel in each language and at three screen sizes: the start panel, a
# run with both record markers in view, the game-over panel and the ball-select list.
BIN=${BIN:-build/Release/crew-arcade}
OUT=${OUT:-/tmp/tunnelshots}; mkdir -p "$OUT"
SIZES=${SIZES:-720x1280 1280x720 1080x2340}
for L in ru:РУССКИЙ en:ENGLISH es:ESPAÑOL; do
  code=${L%%:*}; id=${L#*:}
  for size in $SIZES; do
    tag=${code}_${size}
    P=$OUT/prefs-$tag; rm -rf $P; mkdir -p $P
    printf '{"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":"%s"},"Corvane_HighScore":{"int":7},"Corvane_AverageScore":{"int":3},"Corvane_TimesPlayed":{"int":4},"Corvane_DropsCollected":{"float":32.5},"Corvane_UnlockedPlayerInfos":{"string":"0;2"},"Corvane_CurrentPlayerIndex":{"int":2}}}\n' "$id" > $P/prefs.json
    S=$OUT/script-$tag.txt
    { echo "0.5 screenshot $OUT/${tag}_start.png"
      echo "0.8 tap Play"
      echo "1.25 screenshot $OUT/${tag}_markers.png"
      echo "8.0 screenshot $OUT/${tag}_over.png"
      echo "8.3 tap Reset"
      echo "8.7 tap ChangeGameState"
      echo "9.3 screenshot $OUT/${tag}_balls.png"; } > $S
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$BIN" --headless --scene 12 --seed 42 \
      --ads never --size $size --prefs-dir $P --script $S --seconds 9.5 >/dev/null 2>$OUT/err-$tag.txt
  done
done
ls $OUT/*.png
