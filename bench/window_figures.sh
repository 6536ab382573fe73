#!/usr/bin/env bash
# Real-window figures under a virtual X server, the game beside a bare SDL2 window that
# draws one text line: time to the first painted frame, peak memory, and CPU while the
# window sits untouched after start-up. Usage: bench/window_figures.sh [build dir] [idle seconds]
# "first" is the game's first start ever (nothing in its disk cache: every picture painted);
# "game" is every start after it, the one players see many times a day.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/Release}"
idle="${2:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Software rendering as on a machine without a GPU (the backend's own choice there too).
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cat > "$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
name="$1"; idle="$2"; out="$3"; shift 3
"$@" > "$out.log" 2>&1 &
pid=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
sleep 2                                   # start-up is over
t1=$(ticks $pid); s1=$(date +%s.%N)
sleep "$idle"
t2=$(ticks $pid); s2=$(date +%s.%N)
rss=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
kill $pid; wait $pid 2>/dev/null || true
hz=$(getconf CLK_TCK)
paint=$(grep -oE 'first paint [0-9.]+ ms' "$out.log" | grep -oE '[0-9.]+' | head -1)
awk -v n="$name" -v p="${paint:-?}" -v r="$rss" -v a="$t1" -v b="$t2" -v hz="$hz" -v x="$s1" -v y="$s2" \
  'BEGIN { printf "%-5s first paint %7s ms   peak memory %6.1f MiB   CPU at rest %5.2f %% of a core\n", n, p, r / 1024, (b - a) / hz / (y - x) * 100 }'
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 720x1280x24" bash -c "
  '$work/measure.sh' bare $idle '$work/bare' '$build/bare_window' $((idle + 30))
  '$work/measure.sh' first $idle '$work/first' '$build/crew-arcade' --prefs-dir '$work/prefs' --device-lang en --cache-dir '$work/cache'
  '$work/measure.sh' game $idle '$work/game' '$build/crew-arcade' --prefs-dir '$work/prefs' --device-lang en --cache-dir '$work/cache'
"
