#!/usr/bin/env bash
# The real binary against the loopback content server, an update of 20 changed pictures served
# slowly, killed with SIGKILL at random moments: after each kill a normal start must leave every
# stored file whole (it decodes or parses), no part file, and every changed picture new.
# Usage: killed_update.sh <path-to-dinoapp> <build-dir>   (E2E_SEED picks the kill moments)
set -euo pipefail
app=$1
here=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "$here/../../assets" && pwd)
trials=10
changed_count=20
new_size=40x30
seed=${E2E_SEED:-$(date +%s)}
work=$(mktemp -d)
APP=$app
echo "seed $seed (E2E_SEED=$seed repeats these kill moments)"

# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xvfb-session.bash"
# shellcheck source-path=SCRIPTDIR/support
source "$here/support/content_session.bash" "$2"
trap 'cs_stop; rm -rf "$work"' EXIT
trap "exit 1" INT TERM HUP
cs_start_server "$assets" "$work/server" "$changed_count" 300 "$new_size"
xs_start_xvfb

# One uncut run gives the length of a first start with its update: kills fall inside it.
cs_start_app "$work/calibration" "$work/calibration.log"
begin=$(date +%s%N)
cs_wait_for_intro "$work/calibration.log" 120 || { cat "$work/calibration.log" >&2; exit 1; }
length_ms=$((($(date +%s%N) - begin) / 1000000))
xs_end "$XS_APP_PID"
cs_verify "$(cs_storage "$work/calibration")" "$work/server/changed.txt" "$new_size"
echo "an uncut first start with its update takes $length_ms ms"

mapfile -t moments < <(python3 -c "
import random, sys
random.seed(int(sys.argv[1]))
print('\n'.join(str(random.randint(300, int(sys.argv[2]))) for _ in range(int(sys.argv[3]))))" \
  "$seed" "$length_ms" "$trials")

failed=0
for ((t = 0; t < trials; t++)); do
  data=$work/trial$t
  cs_start_app "$data" "$data.killed.log"
  sleep "$(printf '%d.%03d' $((moments[t] / 1000)) $((moments[t] % 1000)))"
  kill -9 "$XS_APP_PID" 2>/dev/null || true
  wait "$XS_APP_PID" 2>/dev/null || true
  last=$(grep -E "^(Inicio cola|todo cargado|Imagen Numero|Contenido Final|Escribo archivo)" "$data.killed.log" | tail -1 || true)
  if ! cs_run_to_intro "$data" "$data.log"; then
    echo "trial $t (killed at ${moments[t]} ms): the next start did not reach the intro" >&2
    failed=1
  elif cs_verify "$(cs_storage "$data")" "$work/server/changed.txt" "$new_size"; then
    echo "trial $t: killed at ${moments[t]} ms (last step: ${last:-start-up}); next start whole and new"
  else
    echo "trial $t (killed at ${moments[t]} ms, last step: ${last:-start-up}): FAIL" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || { echo "FAIL (seed $seed)" >&2; exit 1; }
echo "$trials of $trials killed updates came back whole (seed $seed)"
