#!/usr/bin/env bash
# A seeded monkey on the real window: random taps, drags, double taps and keys over the whole
# window (every screen it reaches), offline, for a bounded number of events. No crash, no hang (the
# app still answers a SIGTERM with status 0 at the end), and the resident size stays within
# MONKEY_GROWTH_MB of what the screens cost when first visited: the peak of the first quarter of the
# events, raised by the first page viewer if it opens later (it loads the web engine, once a run).
# The resident size is printed every MONKEY_SAMPLE events.
# Usage: monkey.sh <path-to-dinoapp> <build-dir>
#   E2E_SEED repeats a run; MONKEY_EVENTS (default 400) and MONKEY_GAP_MS (default 100) make a long run.
set -euo pipefail
app=$1
build=$2
seed=${E2E_SEED:-$(date +%s)}
events=${MONKEY_EVENTS:-400}
gap_ms=${MONKEY_GAP_MS:-100}
sample=${MONKEY_SAMPLE:-25}
growth_mb=${MONKEY_GROWTH_MB:-50}
work=$(mktemp -d)
log=$build/e2e-monkey.log
echo "seed $seed (E2E_SEED=$seed repeats this run), $events events"

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xvfb-session.bash"
trap 'xs_stop; rm -rf "$work"' EXIT
trap "exit 1" INT TERM HUP
# A step that fails ends the run: say which, so no run ends without its reason.
trap 'echo "FAIL: monkey.sh line $LINENO: \"$BASH_COMMAND\" failed (seed $seed)" >&2' ERR
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
xs_start_until_ready "$app" "$log"
read -r w h x y < <(xs_wait_for_window 10 | tr 'x+' '  ')

rss_mb() { awk '/^VmRSS:/ {printf "%d", $2 / 1024}' "/proc/$XS_APP_PID/status"; }

# The events, one a line, from the seed: "tap X Y", "double X Y", "drag X1 Y1 X2 Y2", "key NAME".
# Taps are weighted toward the left bar and the corners, where the menus and the close buttons are.
python3 - "$seed" "$events" "$w" "$h" >"$work/events" <<'PY'
import random, sys
seed, count, w, h = (int(a) for a in sys.argv[1:])
rnd = random.Random(seed)
def point():
    zone = rnd.random()
    if zone < 0.25:
        return rnd.randrange(0, max(1, w // 12)), rnd.randrange(0, h)
    if zone < 0.4:
        return rnd.choice([rnd.randrange(0, w // 8), rnd.randrange(w * 7 // 8, w)]), rnd.randrange(0, h // 6)
    return rnd.randrange(0, w), rnd.randrange(0, h)
for _ in range(count):
    kind = rnd.random()
    if kind < 0.6:
        print("tap %d %d" % point())
    elif kind < 0.7:
        print("double %d %d" % point())
    elif kind < 0.95:
        print("drag %d %d %d %d" % (point() + point()))
    else:
        print("key " + rnd.choice(["Escape", "Return", "space", "Left", "Right", "Up", "Down", "Tab"]))
PY

sleep_gap() { sleep "$(printf '0.%03d' "$gap_ms")"; }
# An input the X server did not take is no fault of the app's: the event is lost, and the check
# after every event tells whether the app is still there.
send() { xdotool "$@" || echo "xdotool $* did not go through" >&2; }
declare -a series=()
n=0
baseline=0
peak=0
web=0
while read -r kind a b c d; do
  case $kind in
  tap) send mousemove $((x + a)) $((y + b)) click 1 ;;
  double) send mousemove $((x + a)) $((y + b)) click --repeat 2 --delay 80 1 ;;
  drag)
    send mousemove $((x + a)) $((y + b)) mousedown 1
    for s in 1 2 3 4 5 6; do
      send mousemove $((x + a + (c - a) * s / 6)) $((y + b + (d - b) * s / 6))
      sleep 0.016
    done
    send mouseup 1
    ;;
  key) send key "$a" ;;
  esac
  sleep_gap
  n=$((n + 1))
  if ! kill -0 "$XS_APP_PID" 2>/dev/null; then
    echo "FAIL: the app died after event $n ($kind $a $b $c $d), seed $seed" >&2
    tail -20 "$log" >&2
    exit 1
  fi
  if ((n % sample == 0)); then
    rss=$(rss_mb)
    series+=("$n:$rss")
    ((n <= events / 4 && rss > baseline)) && baseline=$rss
    if ((n > events / 4 && !web)) && grep -q '^URL externa: ' "$log"; then
      web=1
      ((rss > baseline)) && baseline=$rss
      echo "the first page viewer opened: the web engine is in"
    fi
    ((n > events / 4 && rss > peak)) && peak=$rss
    echo "after $n events (${SECONDS} s): RSS $rss MB"
  fi
done <"$work/events"

echo "RSS over the run (events:MB): ${series[*]}"
echo "first visits' peak $baseline MB, the peak after them $peak MB, limit $((baseline + growth_mb)) MB"
failed=0
if ((peak > baseline + growth_mb)); then
  echo "FAIL: the resident size grew by $((peak - baseline)) MB after the screens were visited (seed $seed)" >&2
  failed=1
fi
# A hung event loop never takes the SIGTERM in.
kill -TERM "$XS_APP_PID"
status=0
for ((i = 0; i < 100; i++)); do
  kill -0 "$XS_APP_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$XS_APP_PID" 2>/dev/null; then
  echo "FAIL: the app did not end within 10 s of SIGTERM: it hangs (seed $seed)" >&2
  failed=1
else
  wait "$XS_APP_PID" || status=$?
  XS_APP_PID=
  if ((status != 0)); then
    echo "FAIL: the app ended with status $status (seed $seed)" >&2
    tail -20 "$log" >&2
    failed=1
  fi
fi
[ "$failed" -eq 0 ] || exit 1
echo "$events events, no crash, no hang, resident size within $growth_mb MB (seed $seed)"
