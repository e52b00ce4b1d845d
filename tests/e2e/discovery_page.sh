#!/usr/bin/env bash
# The real binary on an X server with the Qt web engine: a news row whose address is a loopback page
# opens it in the page viewer over the window, no frame of the window turns black meanwhile, the page
# reports loaded and follows the window (moved, scaled, hidden, shown again), the close control brings
# the list back and the app goes on; a page open when the window closes goes with it. A loopback server stands in for the content server (at the build's
# APP_URL, so the app is online and the discoveries show their list) and serves the page; the
# private storage and the server hold the shipped Spanish document with the news addresses pointing
# at that page.
# Usage: discovery_page.sh <path-to-dinoapp> <build-dir>
set -euo pipefail
app=$1
build=$2
log=$build/e2e-discovery-page.log
shots=$build/screens
server_bin=$build/tests/e2e_page_server
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# Points of the 1024 x 768 window (window pixels), as the layout puts them: the intro's discoveries
# button, the explanation's close cross, the first news row, and the page layer's close control.
intro_discovery="753 694"
close_explanation="949 87"
first_row="552 192"
close_page="972 43"
page_probe="560 450" # inside the viewer, below the top strip
page_top=81           # the viewer's top edge

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xvfb-session.bash"
work=$(mktemp -d)
server_pid=
cleanup() {
  xs_stop
  [ -n "$server_pid" ] && xs_end "$server_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM HUP

content_url=$(sed -n 's/^APP_URL:[A-Z]*=//p' "$build/CMakeCache.txt")
port=$(sed -E 's#^http://127\.0\.0\.1:([0-9]+)/$#\1#' <<<"$content_url")
[[ $port =~ ^[0-9]+$ ]] || { echo "SKIP: APP_URL $content_url is not a loopback address"; exit 0; }
page="${content_url}noticia.html"

export XDG_DATA_HOME=$work/data
storage=$XDG_DATA_HOME/Dinosaurios/dinoapp
mkdir -p "$storage/xml"
sed "s#<url>[^<]*</url>#<url>$page</url>#g" "$source_dir/assets/xml/configuracion_es.xml" \
  >"$storage/xml/configuracion_es.xml"

# The port may be held for a while by another check on this machine: wait for it, up to a minute.
deadline=$((SECONDS + 60))
while :; do
  "$server_bin" "$port" "$storage" >"$work/server.out" 2>"$work/server.log" &
  server_pid=$!
  for ((i = 0; i < 50; i++)); do
    grep -q listening "$work/server.out" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q listening "$work/server.out" && break
  xs_end "$server_pid"
  server_pid=
  if ((SECONDS >= deadline)); then
    echo "FAIL: the loopback server did not start" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  sleep 1
done

xs_start_xvfb
xs_start_app "$app" "$log"
if ! geometry=$(xs_wait_for_window 60); then
  cat "$log" >&2
  exit 1
fi
origin_x=$(sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\1/' <<<"$geometry")
origin_y=$(sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\2/' <<<"$geometry")

# Waits up to the given seconds for a line of the app's log.
wait_for_line() {
  local line=$1 deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    grep -qF -- "$line" "$log" && return 0
    kill -0 "$XS_APP_PID" 2>/dev/null || { echo "FAIL: the app exited" >&2; cat "$log" >&2; exit 1; }
    sleep 0.2
  done
  echo "FAIL: no \"$line\" in the log after $2 s" >&2
  cat "$log" >&2
  exit 1
}
click() {
  read -r x y <<<"$1"
  xdotool mousemove $((origin_x + x)) $((origin_y + y)) click 1
}
# The colour at a window point of a screenshot, as "r,g,b".
colour_at() {
  read -r x y <<<"$2"
  convert "$1" -format "%[fx:int(255*p{$((origin_x + x)),$((origin_y + y))}.r)],%[fx:int(255*p{$((origin_x + x)),$((origin_y + y))}.g)],%[fx:int(255*p{$((origin_x + x)),$((origin_y + y))}.b)]" info:
}

wait_for_line "Contenido Final" 60
sleep 2
click "$intro_discovery"
wait_for_line "menu:  discovery" 20
sleep 2
click "$close_explanation"
sleep 1
# Every frame of the window is read back while the first page opens (the web engine starts then):
# none may be black. A frame counts as black when nearly all of it is: the page layer alone is
# black but for the left bar.
read -r width height <<<"$(sed -E 's/^([0-9]+)x([0-9]+)\+.*/\1 \2/' <<<"$geometry")"
frames=$work/frames
python3 "$source_dir/tests/support/frame_watch.py" "$origin_x" "$origin_y" "$width" "$height" \
  "$work/frames.stop" >"$frames" &
watch_pid=$!
sleep 0.5
click "$first_row"
wait_for_line "URL externa: $page" 20
wait_for_line "URL cargada" 30
sleep 1
touch "$work/frames.stop"
wait "$watch_pid" || { echo "FAIL: the frames could not be read back" >&2; exit 1; }
read -r count black first last < <(awk '{ n++ } $2 >= 0.99 { b++; if (!f) f = $1; l = $1 }
  END { printf "%d %d %d %d\n", n, b, f, l }' "$frames")
echo "$count frames read while the page opened, $black black (from $first to $last ms)"
((count >= 50)) || { echo "FAIL: too few frames read back to tell" >&2; exit 1; }
((black == 0)) || { echo "FAIL: the window turned black when the web engine started" >&2; exit 1; }
xs_snap "$shots/e2e-discovery-page.png"
shown=$(colour_at "$shots/e2e-discovery-page.png" "$page_probe")
echo "page colour at the viewer's centre: $shown"
[ "$shown" = "42,127,63" ] || { echo "FAIL: the page is not shown in the viewer" >&2; exit 1; }

# The page lies in a window of its own over the app's, which follows it: moved and scaled with it
# (to 1.25), hidden with it and shown again. Probes: near the scaled viewer's far corner (outside
# the unscaled one), and in the scaled top strip just below the unscaled viewer's top.
app_window=$(xs_window_id)
# The map state of every window of the app's but its main one.
page_windows() {
  xwininfo -root -tree | awk -v main="$app_window" -v title="\"$XS_WINDOW_TITLE\":" \
    '$2 == title && $1 != main { print $1 }' |
    while read -r id; do xwininfo -id "$id" | awk '/Map State:/ { print $3 }'; done
}
python3 "$source_dir/tests/support/x11-window.py" resize "$app_window" $((width * 5 / 4)) $((height * 5 / 4))
home="$origin_x $origin_y"
xdotool windowmove "$app_window" 40 30
sleep 1
xs_snap "$shots/e2e-discovery-page-scaled.png"
read -r px _ <<<"$page_probe"
origin_x=40 origin_y=30
scaled_page=$(colour_at "$shots/e2e-discovery-page-scaled.png" "$((width * 5 / 4 - 20)) $((height * 5 / 4 - 20))")
scaled_strip=$(colour_at "$shots/e2e-discovery-page-scaled.png" "$((px * 5 / 4)) $((page_top + 4))")
echo "moved and scaled window: page $scaled_page, top strip $scaled_strip"
if [ "$scaled_page" != "42,127,63" ] || [ "$scaled_strip" = "42,127,63" ]; then
  echo "FAIL: the page did not follow the moved and scaled window" >&2
  exit 1
fi
read -r origin_x origin_y <<<"$home"
xdotool windowmove "$app_window" "$origin_x" "$origin_y"
python3 "$source_dir/tests/support/x11-window.py" resize "$app_window" "$width" "$height"
xdotool windowunmap "$app_window"
sleep 1
hidden=$(page_windows)
xdotool windowmap "$app_window"
sleep 1
again=$(page_windows)
echo "the page's window with the app's hidden: $hidden; shown again: $again"
if [ -z "$hidden" ] || grep -qv IsUnMapped <<<"$hidden"; then
  echo "FAIL: the page stayed on the screen without the app's window" >&2
  exit 1
fi
grep -q IsViewable <<<"$again" || { echo "FAIL: the page did not come back with the window" >&2; exit 1; }

click "$close_page"
wait_for_line "Cierro URL Externa" 20
sleep 1
xs_snap "$shots/e2e-discovery-closed.png"
after=$(colour_at "$shots/e2e-discovery-closed.png" "$page_probe")
echo "colour there after closing: $after"
[ "$after" != "42,127,63" ] || { echo "FAIL: the page outlived its close" >&2; exit 1; }
# The whole window is painted again, the top strip too: the close control has gone with its layer.
strip=$(colour_at "$shots/e2e-discovery-closed.png" "$close_page")
echo "colour at the close control after closing: $strip"
IFS=, read -r r g b <<<"$strip"
((r < 40 && g < 40 && b < 40)) || { echo "FAIL: the top strip still shows the page layer" >&2; exit 1; }
kill -0 "$XS_APP_PID" 2>/dev/null || { echo "FAIL: the app exited after the page closed" >&2; exit 1; }
echo "a news row opened $page in the viewer and the close control brought the list back"

# A page still open when the app's window is closed goes with it: the app ends with status 0.
click "$first_row"
deadline=$((SECONDS + 30))
until (($(grep -cF "URL cargada" "$log") >= 2)); do
  ((SECONDS < deadline)) || { echo "FAIL: the page did not open again" >&2; cat "$log" >&2; exit 1; }
  sleep 0.2
done
python3 "$source_dir/tests/support/x11-window.py" close "$app_window"
for ((i = 0; i < 100; i++)); do
  kill -0 "$XS_APP_PID" 2>/dev/null || break
  sleep 0.2
done
status=0
kill -0 "$XS_APP_PID" 2>/dev/null && status=running || wait "$XS_APP_PID" || status=$?
echo "closing the window with a page open: status $status"
[ "$status" = 0 ] || { echo "FAIL: the app did not end with status 0" >&2; cat "$log" >&2; exit 1; }
XS_APP_PID=
