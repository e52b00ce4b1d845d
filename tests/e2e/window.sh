#!/usr/bin/env bash
# The real window: on a screen smaller than 1024 x 768 it opens at the largest 4:3 size that fits;
# resized, it shows the picture it showed before, scaled uniformly, with bars in the background
# colour only where the window's shape differs.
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

XS_SCREEN=800x600x24
start "$build/e2e-window-small.log"
geometry=$(xs_wait_for_window 10)
case $geometry in
800x600+*) echo "small screen: the window opens at $geometry" ;;
*)
  echo "FAIL: on an 800 x 600 screen the window opens at $geometry" >&2
  exit 1
  ;;
esac
xs_stop

XS_SCREEN=1600x1200x24
start "$build/e2e-window-large.log"
shots=$build/screens
mkdir -p "$shots"
snap_window "$shots/e2e-window-1024x768.png"
python3 "$here/../support/x11-window.py" resize "$(xs_window_id)" 1600 1200
sleep 1
snap_window "$shots/e2e-window-1600x1200.png"
convert "$shots/e2e-window-1024x768.png" -resize '1600x1200!' "$shots/e2e-window-expected.png"
scaled=$(rmse "$shots/e2e-window-1600x1200.png" "$shots/e2e-window-expected.png")
echo "1600 x 1200: RMSE $scaled against the 1024 x 768 picture scaled up"
failures=0
if ! awk -v e="$scaled" -v m="$max_rmse" 'BEGIN { exit !(e < m) }'; then
  echo "FAIL: the 1600 x 1200 window does not show the picture scaled to fit" >&2
  failures=$((failures + 1))
fi

python3 "$here/../support/x11-window.py" resize "$(xs_window_id)" 1600 900
sleep 1
snap_window "$shots/e2e-window-1600x900.png"
bar=$(convert "$shots/e2e-window-1600x900.png" -crop 196x900+0+0 -format '%[fx:maxima]' info:)
convert "$shots/e2e-window-1024x768.png" -resize '1200x900!' "$shots/e2e-window-expected.png"
convert "$shots/e2e-window-1600x900.png" -crop 1200x900+200+0 +repage "$shots/e2e-window-middle.png"
middle=$(rmse "$shots/e2e-window-middle.png" "$shots/e2e-window-expected.png")
echo "1600 x 900: left bar brightest $bar, picture RMSE $middle"
if [ "$bar" != 0 ] || ! awk -v e="$middle" -v m="$max_rmse" 'BEGIN { exit !(e < m) }'; then
  echo "FAIL: the 1600 x 900 window does not show the picture centred between black bars" >&2
  failures=$((failures + 1))
fi
rm -f "$shots/e2e-window-expected.png" "$shots/e2e-window-middle.png"
exit "$failures"
