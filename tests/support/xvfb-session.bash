# Runs the app on a private Xvfb screen and photographs it; sourced by scripts/run and the e2e checks.
# Call xs_stop from an EXIT trap: it ends the app and the X server whatever happened before.

XS_SCREEN=${XS_SCREEN:-1280x900x24}
XS_DPI=${XS_DPI:-96} # the screen's density, from which it tells its size in millimetres
XS_XVFB_PID=
XS_APP_PID=
XS_WINDOW_TITLE=Dinosaurios

# Starts Xvfb on the first free display and exports DISPLAY.
xs_start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$XS_SCREEN" -dpi "$XS_DPI" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  XS_XVFB_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$fdfile" ] && break
    kill -0 "$XS_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if ! [ -s "$fdfile" ]; then
    rm -f "$fdfile"
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  rm -f "$fdfile"
}

# Starts the app on the X server (the real xcb platform), its output going to the given log file.
xs_start_app() {
  local app=$1 log=$2
  QT_QPA_PLATFORM=xcb "$app" >"$log" 2>&1 &
  XS_APP_PID=$!
}

# Waits up to the given seconds for the app's window; prints its geometry as WxH+X+Y.
xs_wait_for_window() {
  local timeout=$1 info deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    if ! kill -0 "$XS_APP_PID" 2>/dev/null; then
      echo "the app exited before showing its window" >&2
      return 1
    fi
    if info=$(xwininfo -name "$XS_WINDOW_TITLE" 2>/dev/null) && grep -q 'IsViewable' <<<"$info"; then
      awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
           /Width:/ {w=$2} /Height:/ {h=$2} END {printf "%sx%s+%s+%s\n", w, h, x, y}' <<<"$info"
      return 0
    fi
    sleep 0.25
  done
  echo "no window \"$XS_WINDOW_TITLE\" after ${timeout} s" >&2
  return 1
}

# Prints the id of the app's window.
xs_window_id() {
  xwininfo -name "$XS_WINDOW_TITLE" | awk '/Window id:/ {print $4}'
}

# Waits up to the given seconds for a line of the app's log to match the pattern.
xs_wait_for_log() {
  local log=$1 pattern=$2 deadline=$((SECONDS + $3))
  while ((SECONDS < deadline)); do
    grep -q "$pattern" "$log" 2>/dev/null && return 0
    kill -0 "$XS_APP_PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# Starts an X server and the app on it, and waits until the app's start has ended; on failure
# prints the app's log and exits.
xs_start_until_ready() {
  local app=$1 log=$2
  xs_start_xvfb
  xs_start_app "$app" "$log"
  if ! xs_wait_for_window 60 >/dev/null || ! xs_wait_for_log "$log" "Contenido Final" 60; then
    echo "FAIL: the app did not start" >&2
    cat "$log" >&2
    exit 1
  fi
}

# Saves the whole screen as PNG.
xs_snap() {
  local file=$1
  mkdir -p "$(dirname "$file")"
  xwd -root -silent | convert xwd:- "png:$file"
}

# Ends one process: politely, then, after 5 s, for good.
xs_end() {
  local pid=$1 i
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

xs_stop() {
  xs_end "$XS_APP_PID"
  xs_end "$XS_XVFB_PID"
  XS_APP_PID=
  XS_XVFB_PID=
}
