# The content server and app runs of the end-to-end checks of the update; sourced after
# xvfb-session.bash with the build folder as its argument. Call cs_stop from an EXIT trap.

# The server listens where the build's APP_URL points, so builds configured for other ports
# can run their checks at the same time.
CS_PORT=$(sed -n 's#^APP_URL:[A-Z]*=http://127\.0\.0\.1:\([0-9]*\)/$#\1#p' "$1/CMakeCache.txt")
[[ $CS_PORT =~ ^[0-9]+$ ]] || { echo "APP_URL of $1 is not a loopback address with a port" >&2; exit 1; }
CS_SERVER_PID=

# Starts the content server with COUNT changed pictures of SIZE, served slowly (DELAY_MS each),
# its files under WORK (WORK/changed.txt lists the changed paths).
cs_start_server() {
  local assets=$1 work=$2 count=$3 delay_ms=$4 size=$5 i
  # Other checks of the same app (another build's run) may be using the port for a while.
  for ((i = 0; i < 1200; i++)); do
    (echo >"/dev/tcp/127.0.0.1/$CS_PORT") 2>/dev/null || break
    sleep 0.25
  done
  if (echo >"/dev/tcp/127.0.0.1/$CS_PORT") 2>/dev/null; then
    echo "port $CS_PORT stayed taken for 5 minutes; the content server needs it" >&2
    return 1
  fi
  mkdir -p "$work"
  python3 "$(dirname "${BASH_SOURCE[0]}")/content_server.py" "$CS_PORT" "$assets" "$work" "$count" "$delay_ms" \
    "$size" >"$work/server.log" 2>&1 &
  CS_SERVER_PID=$!
  for ((i = 0; i < 300; i++)); do
    grep -q "^serving $count " "$work/server.log" 2>/dev/null && return 0
    kill -0 "$CS_SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/server.log" >&2
  return 1
}

cs_stop_server() {
  [ -n "$CS_SERVER_PID" ] || return 0
  kill "$CS_SERVER_PID" 2>/dev/null || true
  wait "$CS_SERVER_PID" 2>/dev/null || true
  CS_SERVER_PID=
}

# Starts the app with its data folder (XDG_DATA_HOME) at DATA, its output going to LOG.
cs_start_app() {
  XDG_DATA_HOME=$1 xs_start_app "$APP" "$2"
}

# Waits for the start under way to reach the intro; fails after SECONDS.
cs_wait_for_intro() {
  local log=$1 deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    grep -q "^Contenido Final" "$log" 2>/dev/null && return 0
    kill -0 "$XS_APP_PID" 2>/dev/null || { echo "the app exited" >&2; return 1; }
    sleep 0.1
  done
  echo "no intro after $2 s" >&2
  return 1
}

# A whole run: start, intro, polite end.
cs_run_to_intro() {
  cs_start_app "$1" "$2"
  if ! cs_wait_for_intro "$2" 120; then
    tail -20 "$2" >&2
    xs_end "$XS_APP_PID"
    return 1
  fi
  xs_end "$XS_APP_PID"
}

# Private storage below a data folder.
cs_storage() { echo "$1/Dinosaurios/dinoapp"; }

# Every stored file whole, no part file; with a list and a size, every changed picture new.
cs_verify() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/verify_storage.py" "$@"
}

cs_stop() {
  xs_stop
  cs_stop_server
}
