#!/usr/bin/env bash
# The real window opens at the screen's shape: full screen on a phone or a tablet, a window of the
# screen's shape on four fifths of a monitor. Resized, it shows the picture it showed before,
# scaled uniformly, with bars in the background colour only where the window's shape differs.
# Usage: window.sh <path-to-dinoapp> <build-dir>
set -euo pipefail
app=$1
build=$2
here=$(dirname "$0")
settle_seconds=3
max_rmse=0.08 # normalised: a picture left unscaled, or moved, differs far more

# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xvfb-session.bash"
trap xs_stop EXIT
trap "exit 1" INT TERM HUP

start() {
  xs_start_until_ready "$app" "$1"
  sleep "$settle_seconds"
}

# Photographs the app's window into the given file.
snap_window() {
  local file=$1 geometry
  geometry=$(xs_wait_for_window 10)
  xs_snap "$file"
  convert "$file" -crop "$geometry" +repage "$file"
}

# The normalised RMSE between two pictures of one size (compare's status tells only "they differ").
rmse() {
  { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\).*/\1/'
}

# Xvfb's RandR output tells 96 dpi whatever -dpi says; without RandR Qt reads the millimetres of
# the X screen itself, which follow -dpi.
export QT_XCB_NO_XRANDR=1
failures=0
shots=$build/screens
mkdir -p "$shots"

# Screen, density (dots per inch) and the window expected on it: a 6.6-inch 20:9 phone, a 10-inch
# 16:10 tablet, a 23-inch monitor.
while read -r screen dpi expected; do
  XS_SCREEN=${screen}x24 XS_DPI=$dpi start "$build/e2e-window-$screen.log"
  geometry=$(xs_wait_for_window 10)
  echo "$screen screen at $dpi dpi: the window opens at $geometry"
  if [ "$geometry" != "$expected" ]; then
    echo "FAIL: on a $screen screen at $dpi dpi the window opens at $geometry, not $expected" >&2
    failures=$((failures + 1))
  fi
  snap_window "$shots/e2e-window-opening-$screen.png"
  xs_stop
done <<'SCREENS'
2400x1080 400 2400x1080+0+0
1280x800 150 1280x800+0+0
1920x1080 96 1536x864+0+0
SCREENS

XS_SCREEN=1920x1200x24 XS_DPI=96 start "$build/e2e-window-monitor.log"
snap_window "$shots/e2e-window-1536x960.png"
# The screen's shape, larger: what F11 shows, with no bars.
python3 "$here/../support/x11-window.py" resize "$(xs_window_id)" 1920 1200
sleep 1
snap_window "$shots/e2e-window-1920x1200.png"
convert "$shots/e2e-window-1536x960.png" -resize '1920x1200!' "$shots/e2e-window-expected.png"
scaled=$(rmse "$shots/e2e-window-1920x1200.png" "$shots/e2e-window-expected.png")
echo "1920 x 1200: RMSE $scaled against the 1536 x 960 picture scaled up"
if ! awk -v e="$scaled" -v m="$max_rmse" 'BEGIN { exit !(e < m) }'; then
  echo "FAIL: the 1920 x 1200 window does not show the picture scaled to fit" >&2
  failures=$((failures + 1))
fi

python3 "$here/../support/x11-window.py" resize "$(xs_window_id)" 1600 800
sleep 1
snap_window "$shots/e2e-window-1600x800.png"
bar=$(convert "$shots/e2e-window-1600x800.png" -crop 158x800+0+0 -format '%[fx:maxima]' info:)
convert "$shots/e2e-window-1536x960.png" -resize '1280x800!' "$shots/e2e-window-expected.png"
convert "$shots/e2e-window-1600x800.png" -crop 1280x800+160+0 +repage "$shots/e2e-window-middle.png"
middle=$(rmse "$shots/e2e-window-middle.png" "$shots/e2e-window-expected.png")
echo "1600 x 800: left bar brightest $bar, picture RMSE $middle"
if [ "$bar" != 0 ] || ! awk -v e="$middle" -v m="$max_rmse" 'BEGIN { exit !(e < m) }'; then
  echo "FAIL: the 1600 x 800 window does not show the picture centred between black bars" >&2
  failures=$((failures + 1))
fi
rm -f "$shots/e2e-window-expected.png" "$shots/e2e-window-middle.png"
exit "$failures"
