#!/usr/bin/env bash
# The real binary against a loopback static host (ETag, Last-Modified, precompressed documents)
# serving what tools/publish made: the second online start with nothing changed transfers no
# document body and keeps the same content; after a picture is edited, published and uploaded, the
# next start fetches the changed document and the changed picture only, and the start after that
# is answered 304 again. Prints the bytes of each start.
# Usage: conditional_update.sh <path-to-dinoapp> <build-dir>
set -euo pipefail
app=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "$here/../../assets" && pwd)
work=$(mktemp -d)
APP=$app
master=xml/configuracion_es.xml
picture=imagenes/mitos/laminas/pregunta_01.jpg

# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xvfb-session.bash"
# shellcheck source-path=SCRIPTDIR/support
source "$here/support/content_session.bash" "$build"
host_pid=
trap 'xs_stop; [ -z "$host_pid" ] || kill "$host_pid" 2>/dev/null; rm -rf "$work"' EXIT
trap "exit 1" INT TERM HUP

port=$CS_PORT
grep -q ">$picture<" "$assets/$master" || { echo "FAIL: the shipped master names no $picture" >&2; exit 1; }

# The host's folder, as a publisher makes it: the shipped set published by tools/publish (documents
# precompressed beside them), uploaded as the host's root.
publish() { "$here/../../tools/publish" --validator "$build/tests/tst_content_validator" "$@" >/dev/null; }
content=$work/content
mkdir -p "$content"
cp -r "$assets/xml" "$assets/imagenes" "$assets/sonidos" "$assets/imgs" "$content/"
publish "$content" "$content" "$work/published"
site=$work/site
cp -a "$work/published" "$site"

for ((i = 0; i < 1200; i++)); do
  (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
  sleep 0.25
done
: >"$work/host.log"
python3 "$here/support/static_host.py" "$port" "$site" "$work/host.log" >"$work/host.out" 2>&1 &
host_pid=$!
for ((i = 0; i < 100; i++)); do
  grep -q "^serving" "$work/host.out" 2>/dev/null && break
  sleep 0.1
done
grep -q "^serving" "$work/host.out" || { cat "$work/host.out" >&2; exit 1; }
xs_start_xvfb

data=$work/data
storage=$(cs_storage "$data")
# One start to the intro, photographed once it has settled; its share of the host's log goes to
# the named file, and its figures out.
start() {
  local name=$1 before geometry
  before=$(wc -l <"$work/host.log" 2>/dev/null || echo 0)
  cs_start_app "$data" "$work/$name.log"
  if ! cs_wait_for_intro "$work/$name.log" 120 || ! geometry=$(xs_wait_for_window 10); then
    echo "FAIL: $name did not reach the intro" >&2
    tail -20 "$work/$name.log" >&2
    exit 1
  fi
  sleep 3
  xs_snap "$work/$name.png"
  convert "$work/$name.png" -crop "$geometry" +repage "$work/$name.png"
  xs_end "$XS_APP_PID"
  tail -n +$((before + 1)) "$work/host.log" >"$work/$name.host"
  awk -v name="$name" '{ n++; body += $4; total += $5 }
    END { printf "%s: %d requests, %d body bytes, %d bytes in all\n", name, n, body, total }' "$work/$name.host"
}
# What a start fetched with a body: "PATH STATUS" lines.
fetched() { awk '$1 == "GET" && $4 > 0 { print $2, $3 }' "$work/$1.host"; }
tree_print() { (cd "$storage" && find . -type f ! -name '*.http' -print0 | sort -z | xargs -0 sha256sum); }

start first
tree_print >"$work/first.tree"
start unchanged
failed=0
if [ -n "$(fetched unchanged)" ]; then
  echo "FAIL: an unchanged start fetched bodies:" >&2
  fetched unchanged >&2
  failed=1
fi
grep -q "^GET /$master 304 " "$work/unchanged.host" || { echo "FAIL: the master was not answered 304" >&2; failed=1; }
grep -q "^El contenido NO ha cambiado" "$work/unchanged.log" || { echo "FAIL: not the unchanged path" >&2; failed=1; }
tree_print | cmp -s - "$work/first.tree" || { echo "FAIL: an unchanged start changed stored files" >&2; failed=1; }
difference=$({ compare -metric RMSE "$work/first.png" "$work/unchanged.png" null: 2>&1 || true; } |
  sed -E 's/.*\((.*)\).*/\1/')
echo "intro after the 304 against the first start's: normalised RMSE $difference"
[ "$(convert "$work/unchanged.png" -format %k info:)" -gt 1 ] || { echo "FAIL: a blank intro" >&2; failed=1; }
awk -v d="$difference" 'BEGIN { exit !(d < 0.01) }' || { echo "FAIL: the intro differs after the 304" >&2; failed=1; }

# An edited picture, published against the last publication and uploaded over the host's root.
convert "$content/$picture" -quality 70 "$content/$picture"
publish "$content" "$work/published" "$work/published2"
cp -a "$work/published2/." "$site/"
picture_before=$(sha256sum <"$storage/$picture")
start changed
# Every document names the picture, so each one's stamp was raised with it.
expected=$(printf '/%s 200\n' "$picture" xml/configuracion_{es,en,ds,fr}.xml)
if [ "$(fetched changed | sort)" != "$(sort <<<"$expected")" ]; then
  echo "FAIL: after the change the start fetched:" >&2
  fetched changed >&2
  echo "where only the four documents and $picture were expected" >&2
  failed=1
fi
[ "$(sha256sum <"$storage/$picture")" != "$picture_before" ] || { echo "FAIL: $picture was not stored again" >&2; failed=1; }
start after_change
[ -z "$(fetched after_change)" ] || { echo "FAIL: the start after the update fetched bodies" >&2; failed=1; }
cs_verify "$storage" || failed=1
[ "$failed" -eq 0 ] || exit 1
echo "an unchanged start moves no document body; a change moves the changed documents and picture"
