#!/usr/bin/env bash
# The real binary with its data folder on a small tmpfs that an update of 20 changed pictures
# fills: it must reach the intro, log the system's reason for every write that failed, leave
# every stored file whole and no part file; once there is room again, the next start fetches
# every picture that was not saved. Mounting needs root: skipped otherwise.
# Usage: full_disk.sh <path-to-dinoapp> <build-dir>
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the full-disk check mounts a small tmpfs, which needs root"
  exit 77
fi
APP=$1
here=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "$here/../../assets" && pwd)
new_size=600x400
work=$(mktemp -d)
data=$work/data
mkdir -p "$data"

# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xvfb-session.bash"
# shellcheck source-path=SCRIPTDIR/support
source "$here/support/content_session.bash" "$2"
trap 'cs_stop; umount "$data" 2>/dev/null; rm -rf "$work"' EXIT
trap "exit 1" INT TERM HUP
mount -t tmpfs -o size=64m tmpfs "$data"
xs_start_xvfb

# First start offline: the shipped copy fills private storage.
cs_run_to_intro "$data" "$work/first.log"
used_kb=$(df --output=used -k "$data" | tail -1 | tr -d ' ')
# Room for the new master document beside the old one, and for a few pictures.
mount -o remount,size=$((used_kb + 400))k "$data"
echo "private storage holds ${used_kb} KB; the disk now has 400 KB to spare"

cs_start_server "$assets" "$work/server" 20 50 "$new_size"
cs_run_to_intro "$data" "$work/full.log"
failed=0
if ! grep -q "No space left on device" "$work/full.log"; then
  echo "FAIL: no write failed with the system's reason" >&2
  failed=1
fi
if grep -q "Unknown error" "$work/full.log"; then
  echo "FAIL: a failure without its reason" >&2
  grep "Unknown error" "$work/full.log" >&2
  failed=1
fi
echo "$(grep -c "No space left on device" "$work/full.log") writes refused for want of space"
cs_verify "$(cs_storage "$data")" || failed=1

mount -o remount,size=64m "$data"
cs_run_to_intro "$data" "$work/room.log"
cs_verify "$(cs_storage "$data")" "$work/server/changed.txt" "$new_size" || failed=1
[ "$failed" -eq 0 ] || { echo "FAIL" >&2; exit 1; }
echo "a full disk lost nothing stored, and every picture it refused came at the next start"
