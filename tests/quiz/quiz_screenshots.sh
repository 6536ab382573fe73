#!/bin/bash
# Screenshots of the quiz: question 1, question 2 and the result, in each language.
BIN=${BIN:-build/Release/crew-arcade}
OUT=${OUT:-/tmp/quizshots}; mkdir -p "$OUT"
for L in ru:РУССКИЙ en:ENGLISH es:ESPAÑOL; do
  code=${L%%:*}; id=${L#*:}
  P=$OUT/prefs-$code; rm -rf $P; mkdir -p $P
  printf '{"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":"%s"}}}\n' "$id" > $P/prefs.json
  S=$OUT/script-$code.txt
  { echo "1.5 screenshot $OUT/${code}_q1.png"
    t=2.0
    case $code in ru) P15="3 2 4 1 2 1 2 1 2 1 1 2 1 1 1";; en) P15="3 2 4 4 1 3 1 2 1 4 3 1 2 2 4";; es) P15="3 2 4 4 1 3 1 2 1 4 3 1 2 1 1";; esac
    for b in $P15; do echo "$t tap Result${b}Button"; t=$(echo "$t+0.4" | bc)
      [ "$t" = "2.4" ] && echo "2.39 screenshot $OUT/${code}_q2.png"; done
    echo "9.0 screenshot $OUT/${code}_result.png"; } > $S
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$BIN" --headless --scene 1 --ads never \
    --prefs-dir $P --script $S --seconds 9.5 >/dev/null 2>$OUT/err-$code.txt
done
ls $OUT/*.png
