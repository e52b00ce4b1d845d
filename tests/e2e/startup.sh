#!/usr/bin/env bash
# The real binary on an X server (xcb, not offscreen): it must show its window, keep running
# through start-up, and paint it with more than one colour.
# Usage: startup.sh <path-to-dinoapp> <build-dir>
set -euo pipefail
app=$1
build=$2
settle_seconds=5
shot=$build/screens/e2e-startup.png
log=$build/e2e-startup.log

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xvfb-session.bash"
trap xs_stop EXIT
trap "exit 1" INT TERM HUP
xs_start_xvfb
xs_start_app "$app" "$log"
if ! geometry=$(xs_wait_for_window 60); then
  cat "$log" >&2
  exit 1
fi
sleep "$settle_seconds"
if ! kill -0 "$XS_APP_PID" 2>/dev/null; then
  echo "FAIL: the app exited during start-up" >&2
  cat "$log" >&2
  exit 1
fi
xs_snap "$shot"
colours=$(convert "$shot" -crop "$geometry" +repage -format %k info:)
echo "window $geometry, $colours colours, screenshot $shot"
if [ "$colours" -le 1 ]; then
  echo "FAIL: the window is blank" >&2
  exit 1
fi
