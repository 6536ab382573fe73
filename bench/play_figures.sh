#!/usr/bin/env bash
# Every scene in a real window under a virtual X server with SDL's software renderer (as on a
# machine without a GPU), at rest and played by a scripted player, beside a bare SDL2 window
# in the same run: presents a second, the 95th percentile of the gaps between presents, CPU
# in % of one core, peak resident memory.
#   bench/play_figures.sh [build dir] [seconds measured] [scenes...]
# "rest" is measured after REST_AFTER seconds (default 10) without any input; "play" from the
# 3rd second of a scripted player (taps, jumps, turns, a walk on the maps). The machine may be
# shared: compare the game with the bare window of the same run ("x bare" columns).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/Release}"
span="${2:-8}"
shift $(( $# >= 2 ? 2 : $# ))
scenes=("$@")
[[ ${#scenes[@]} -gt 0 ]] || scenes=(0 1 2 3 4 5 6 7 8 9 10 11 12)
rest_after="${REST_AFTER:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC -o "$work/presentlog.so" "$root/bench/tools/presentlog.c" -ldl
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# A scripted player per scene (reference coordinates, 720x1280): what a thumb does there.
player() {
  local scene="$1" t
  case "$scene" in
    # The tunnel: every tap in a run turns the ball. They alternate between where the crash
    # panel's "again" button is and where the start screen's "play" is, so a crash is followed
    # by a new run within two taps and the time measured is mostly play, not the crash panel.
    12) echo "0.5 tap Play"; for t in $(seq 1 200); do
          echo "$(awk -v t=$t 'BEGIN{print 0.8 + t * 0.3}') tap $(( t % 2 ? 230 : 360 )) $(( t % 2 ? 850 : 920 ))"; done ;;
    9) for t in $(seq 1 60); do echo "$(awk -v t=$t 'BEGIN{print 0.5 + t * 0.45}') tap 360 1100"; done ;;
    5|6|7|11) for t in $(seq 0 12); do
         case $((t % 4)) in 0) j="1 0";; 1) j="0 1";; 2) j="-1 0";; 3) j="0 -1";; esac
         echo "$(awk -v t=$t 'BEGIN{print 0.5 + t * 2}') joystick $j"; done ;;
    *) for t in $(seq 1 80); do  # taps and drags over the middle of the screen
         x=$(( 120 + (t * 137) % 480 )); y=$(( 300 + (t * 211) % 700 ))
         if (( t % 3 )); then echo "$(awk -v t=$t 'BEGIN{print 0.5 + t * 0.25}') tap $x $y"
         else echo "$(awk -v t=$t 'BEGIN{print 0.5 + t * 0.25}') drag $x $y $((x + 60)) $((y + 40)) 0.15"; fi
       done ;;
  esac
}

# One measured run: NAME FROM SECONDS -- COMMAND...; prints presents/s, p95 gap, CPU %, peak MiB.
measure() {
  local name="$1" from="$2" secs="$3"; shift 4
  local log="$work/$name.present"
  PRESENT_LOG="$log" LD_PRELOAD="$work/presentlog.so" "$@" > "$work/$name.out" 2>&1 &
  local pid=$! hz; hz=$(getconf CLK_TCK)
  sleep "$from"
  local t1 s1 t2 s2 rss
  t1=$(awk '{ print $14 + $15 }' "/proc/$pid/stat"); s1=$(date +%s.%N)
  sleep "$secs"
  t2=$(awk '{ print $14 + $15 }' "/proc/$pid/stat"); s2=$(date +%s.%N)
  rss=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  python3 - "$log" "$s1" "$s2" "$t1" "$t2" "$hz" "$rss" <<'PY'
import struct, sys, time
log, s1, s2, t1, t2, hz, rss = sys.argv[1], *map(float, sys.argv[2:])
# Wall clock to the monotonic clock of the time stamps: both read "now" at the end.
offset = time.clock_gettime(time.CLOCK_MONOTONIC) - time.time()
a, b = s1 + offset, s2 + offset
data = open(log, 'rb').read() if log else b''
stamps = [struct.unpack('<d', data[i + 1:i + 9])[0] for i in range(0, len(data) - 8, 9) if data[i:i + 1] == b'P']
inside = [t for t in stamps if a <= t <= b]
gaps = sorted(y - x for x, y in zip(inside, inside[1:]))
p95 = gaps[min(len(gaps) - 1, int(0.95 * len(gaps)))] * 1000 if gaps else float('nan')
print(f"{len(inside) / (b - a):.1f} {p95:.1f} {(t2 - t1) / hz / (s2 - s1) * 100:.1f} {rss / 1024:.1f}")
PY
}

cat > "$work/run.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
$(declare -f player measure)
work='$work'; build='$build'; span=$span; rest_after=$rest_after
printf '%-10s %-5s %9s %8s %7s %9s   %s\n' scene state presents/s 'p95 ms' 'CPU %' 'peak MiB' '(x bare: presents, CPU)'
bare_rest=(\$(measure bare-rest 2 "\$span" -- "\$build/bare_window" \$((span + 10))))
bare_play=(\$(measure bare-play 2 "\$span" -- "\$build/bare_window" --redraw \$((span + 10))))
printf '%-10s %-5s %9s %8s %7s %9s\n' bare rest \${bare_rest[@]}
printf '%-10s %-5s %9s %8s %7s %9s\n' bare play \${bare_play[@]}
for scene in ${scenes[*]}; do
  game=("\$build/crew-arcade" --scene "\$scene" --seed 5 --ads never --device-lang en --prefs-dir "\$work/prefs-\$scene"
        --cache-dir "\$work/cache")
  player "\$scene" > "\$work/play-\$scene.txt"
  # The first start paints every picture into the disk cache; the measured ones read it back.
  "\${game[@]}" --seconds 3 > /dev/null 2>&1 || true
  rest=(\$(measure "rest-\$scene" "\$rest_after" "\$span" -- "\${game[@]}"))
  play=(\$(measure "play-\$scene" 3 "\$span" -- "\${game[@]}" --script "\$work/play-\$scene.txt"))
  for state in rest play; do
    if [[ \$state == rest ]]; then v=(\${rest[@]}); b=(\${bare_rest[@]}); else v=(\${play[@]}); b=(\${bare_play[@]}); fi
    ratio=\$(awk -v a="\${v[0]}" -v b="\${b[0]}" -v c="\${v[2]}" -v d="\${b[2]}" 'BEGIN { printf "%s, %s", (b > 0 ? sprintf("%.2fx", a / b) : "-"), (d > 0 ? sprintf("%.1fx", c / d) : "-") }')
    printf '%-10s %-5s %9s %8s %7s %9s   (%s)\n' "scene\$scene" \$state \${v[@]} "\$ratio"
  done
done
INNER
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 720x1280x24" "$work/run.sh"
