#!/usr/bin/env bash
# The real binary ends cleanly however it is ended: its window closed (as a window manager's close
# button does), SIGTERM and SIGINT end it with status 0 through its event loop; when the X server
# goes away first it must not crash (Qt itself ends it then, with status 1).
# Usage: shutdown.sh <path-to-dinoapp> <build-dir>
set -euo pipefail
app=$1
build=$2
here=$(dirname "$0")

# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xvfb-session.bash"
trap xs_stop EXIT
trap "exit 1" INT TERM HUP

failures=0

# Waits up to 20 s for the app to end and sets STATUS to its status ("running" if it did not).
# (Not a command substitution: only this shell can wait for its child.)
wait_for_end() {
  local i
  for ((i = 0; i < 200; i++)); do
    kill -0 "$XS_APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$XS_APP_PID" 2>/dev/null; then
    STATUS=running
    return
  fi
  STATUS=0
  wait "$XS_APP_PID" || STATUS=$?
  XS_APP_PID=
}

check() {
  local how=$1 status=$2 expected=$3 log=$4
  if [ "$status" = "$expected" ]; then
    echo "$how: status $status"
  else
    echo "FAIL: $how: status $status, expected $expected" >&2
    tail -n 20 "$log" >&2
    failures=$((failures + 1))
  fi
}

for how in close SIGTERM SIGINT; do
  log=$build/e2e-shutdown-$how.log
  xs_start_until_ready "$app" "$log"
  case $how in
  close) python3 "$here/../support/x11-window.py" close "$(xs_window_id)" ;;
  *) kill -s "${how#SIG}" "$XS_APP_PID" ;;
  esac
  wait_for_end
  check "$how" "$STATUS" 0 "$log"
  xs_stop
done

log=$build/e2e-shutdown-display-lost.log
xs_start_until_ready "$app" "$log"
xs_end "$XS_XVFB_PID"
XS_XVFB_PID=
wait_for_end
check "display lost" "$STATUS" 1 "$log"

exit "$failures"
