#!/bin/bash
# A game played by hand in a real window (xdotool clicks and drags under Xvfb) with
# --record, then played back headless from the recording alone: both must end on the same
# dump. Plays the quiz (scene 1) and match-three (scene 10); prints what it compared.
#   tests/replay/window_replay.sh [DISPLAY_NUMBER] [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BIN=${BIN:-$root/build/Release/crew-arcade}
NUM=${1:-16}
OUT=${2:-$(mktemp -d)}
mkdir -p "$OUT"
command -v xdotool >/dev/null || { echo "needs xdotool (tools/deps.sh installs it)"; exit 1; }
Xvfb ":$NUM" -screen 0 1280x1400x24 >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=":$NUM" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

# Runs scene $1 for $2 seconds in a window, with the hand moves of function $3.
play() {
  local scene=$1 seconds=$2 hands=$3 dir="$OUT/scene$1"
  rm -rf "$dir"; mkdir -p "$dir"
  "$BIN" --scene "$scene" --seed 11 --prefs-dir "$dir/p1" --cache-dir "" --device-lang en --seconds "$seconds" \
    --record "$dir/game.rec" --dump "$dir/window.json" 2>"$dir/window-err.txt" &
  local game=$!
  local win=""
  for _ in $(seq 50); do
    win=$(xdotool search --name "Crew Arcade" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window"; kill $game; return 1; }
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y: the window's top left
  $hands "$X" "$Y" "$dir"
  if command -v import >/dev/null; then import -window root "$dir/window-end.png"; fi
  wait $game
  "$BIN" --headless --script "$dir/game.rec" --seed 11 --size 720x1280 --scene "$scene" --prefs-dir "$dir/p2" \
    --device-lang en --dump "$dir/replay.json" 2>"$dir/replay-err.txt"
  python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
def load(name):
    j = json.load(open(f"{d}/{name}"))
    # The runner's own log lines (the time to first paint; headless, the sounds it would
    # have played, which the "sound" events list in both; where a recording was saved) say
    # nothing about the game.
    own = ("first paint", "sound: ", "audio: headless run", "recording saved")
    j["events"] = [e for e in j["events"] if not (e["kind"] == "log" and str(e.get("message", "")).startswith(own))]
    return j
a, b = load("window.json"), load("replay.json")
rec = open(f"{d}/game.rec").read().splitlines()
count = lambda c: sum(1 for l in rec if len(l.split()) > 1 and l.split()[1] == c)
print(f"{d}: {count('frame')} frames, {count('down')} presses, {count('move')} moves, {count('up')} lifts recorded; "
      f"window ends in scene {a['scene']['index']} with {len(a['events'])} events; replay "
      + ("ends on the same dump" if a == b else "DIFFERS"))
sys.exit(0 if a == b else 1)
PY
}

click() { xdotool mousemove $(( $1 + $3 )) $(( $2 + $4 )) click 1; }

quiz_hands() {
  local x=$1 y=$2
  for i in $(seq 15); do
    local row=$(( (i * 7) % 4 ))
    xdotool mousemove $(( x + 200 + i * 13 )) $(( y + 600 + i * 5 ))  # the hand wanders over the screen
    sleep 0.2
    click "$x" "$y" $(( 300 + (i % 3) * 40 )) $(( 740 + row * 108 ))
    sleep 1.1
  done
}

# The board's cells are 100 reference px from (10, 170); a tap, a tap, and drags onto a neighbour.
cell() { echo $(( $1 + 60 + $3 * 100 )) $(( $2 + 220 + $4 * 100 )); }
# A swap that makes a line on seed 11's fresh board, read from a headless run's dump.
first_match() {
  local dir=$1
  echo "0.5 dump $dir/fresh.json" >"$dir/fresh.txt"
  "$BIN" --headless --scene 10 --seed 11 --prefs-dir "$dir/p0" --script "$dir/fresh.txt" --seconds 0.6 2>/dev/null
  python3 - "$dir/fresh.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
c = {}
for o in d["objects"]:
    p = o["path"].split("/")
    if len(p) == 3 and p[0] == "Board" and p[1].startswith("Node-") and p[2] == "Symbol":
        n = int(p[1][5:]); c[(n % 7, n // 7)] = o.get("sprite")
def run(g, x, y):
    k = g.get((x, y))
    same = lambda a, b: g.get(a) == k and g.get(b) == k
    return any(same(a, b) for a, b in [((x-1,y),(x-2,y)), ((x,y-1),(x,y-2)), ((x+1,y),(x+2,y)), ((x,y+1),(x,y+2)), ((x-1,y),(x+1,y)), ((x,y-1),(x,y+1))])
for y in range(10):
    for x in range(7):
        for b in ((x + 1, y), (x, y + 1)):
            if b not in c or c[b] == c[(x, y)]: continue
            g = dict(c); g[(x, y)], g[b] = c[b], c[(x, y)]
            if run(g, x, y) or run(g, *b):
                print(x, y, *b); sys.exit(0)
PY
}

m3_hands() {
  local x=$1 y=$2 dir=$3
  # First a drag that makes a line, then whatever the hand meets.
  read -r fx fy gx gy < <(first_match "$dir")
  read -r ax ay < <(cell "$x" "$y" "$fx" "$fy")
  read -r bx by < <(cell "$x" "$y" "$gx" "$gy")
  xdotool mousemove "$ax" "$ay" mousedown 1
  for k in 1 2 3 4 5; do
    xdotool mousemove $(( ax + (bx - ax) * k / 5 )) $(( ay + (by - ay) * k / 5 ))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 2
  for i in $(seq 12); do
    local cx=$(( (i * 3) % 6 )) cy=$(( (i * 5) % 9 ))
    read -r ax ay < <(cell "$x" "$y" "$cx" "$cy")
    if (( i % 2 )); then
      read -r bx by < <(cell "$x" "$y" $(( cx + 1 )) "$cy")
      xdotool mousemove "$ax" "$ay" mousedown 1
      for k in 1 2 3 4 5; do
        xdotool mousemove $(( ax + (bx - ax) * k / 5 )) $(( ay + (by - ay) * k / 5 ))
        sleep 0.03
      done
      xdotool mouseup 1
    else
      read -r bx by < <(cell "$x" "$y" "$cx" $(( cy + 1 )))
      xdotool mousemove "$ax" "$ay" click 1
      sleep 0.25
      xdotool mousemove "$bx" "$by" click 1
    fi
    sleep 1.4
  done
}

status=0
play 1 28 quiz_hands || status=1
play 10 34 m3_hands || status=1
exit $status
