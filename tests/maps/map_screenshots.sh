#!/bin/bash
# Screenshots of the four ship maps in each variant (0 find a room, 1 free run, 2 imposter)
# and language, a few at other screen sizes, and the end panels.
BIN=${BIN:-build/Release/crew-arcade}
OUT=${OUT:-/tmp/mapshots}; mkdir -p "$OUT"
shot() {  # scene variant langcode langid size name script
  local P=$OUT/prefs-$6; rm -rf $P; mkdir -p $P
  printf '{"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":"%s"},"FreeRun":{"int":%s}}}\n' "$4" "$2" > $P/prefs.json
  printf "$7" > $OUT/script-$6.txt
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$BIN" --headless --scene $1 --seed 1 --ads never \
    --prefs-dir $P --size $5 --script $OUT/script-$6.txt --seconds ${SECS:-2.2} --screenshot $OUT/$6.png >/dev/null 2>$OUT/err-$6.txt
  rm -rf $P $OUT/script-$6.txt
}
WALK='0.3 joystick -0.6 0.8\n1.9 joystick 0 0\n'
for S in 5:halvane 6:ostrel 7:quarn 11:airship; do
  sc=${S%%:*}; name=${S#*:}
  for V in 0 1 2; do
    for L in ru:РУССКИЙ en:ENGLISH es:ESPAÑOL; do
      shot $sc $V "${L%%:*}" "${L#*:}" 720x1280 ${name}_v${V}_${L%%:*} "$WALK"
    done
  done
  shot $sc 2 en ENGLISH 1280x720 ${name}_wide "$WALK"
  shot $sc 0 en ENGLISH 1080x2340 ${name}_tall "$WALK"
done
SECS=20.8 shot 5 0 es ESPAÑOL 720x1280 halvane_lose '0.2 joystick 1 0\n0.3 joystick 0 0\n'
ls $OUT/*.png | wc -l
