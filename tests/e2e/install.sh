#!/usr/bin/env bash
# The installed app is relocatable: installed into a prefix, the prefix moved elsewhere, the
# program started from there reaches the intro on the shipped content, and nothing of the build or
# source tree appears in its log. The web module is installed beside the private libraries and
# loads from there. The desktop entry and the AppStream metadata it installs
# validate. A program with no content beside it says so and ends with status 1.
# Usage: install.sh <path-to-dinoapp> <build-dir>
set -euo pipefail
build=$(cd "$2" && pwd)
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/app.log" ] && cat "$work/app.log" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/first" >/dev/null || fail "cmake --install"
mv "$work/first" "$work/moved"
prefix=$work/moved

mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
  XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
  "$prefix/bin/dinoapp" >"$work/app.log" 2>&1 </dev/null &
app_pid=$!
for ((i = 0; i < 600; i++)); do
  grep -q "Contenido Final" "$work/app.log" && break
  kill -0 "$app_pid" 2>/dev/null || fail "the installed app ended before the intro"
  sleep 0.1
done
grep -q "Contenido Final" "$work/app.log" || fail "the installed app did not reach the intro"
grep -q "$prefix/share/dinoapp" "$work/app.log" || fail "the content was not read from the moved prefix"
for tree in "$build" "$source_dir"; do
  if grep -F -q "$tree" "$work/app.log"; then fail "the log names the tree $tree"; fi
done
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# Qt WebEngine and Qt Multimedia come only with their modules, which lie beside the private
# libraries and are loaded on the first page and the first sound: nothing else installed links
# them, and each loads from the moved prefix with its factory.
libdir=$(dirname "$(find "$prefix" -name libdinoplatform.so)")
for module in dinoweb:WebEngine:createWebEngine dinomedia:Multimedia:createAudioEngine; do
  IFS=: read -r name qt factory <<<"$module"
  [ -f "$libdir/lib$name.so" ] || fail "no module lib$name.so beside the platform library in $libdir"
  for binary in "$prefix/bin/dinoapp" "$libdir/libdinocore.so" "$libdir/libdinoplatform.so"; do
    if readelf -d "$binary" | grep -q "NEEDED.*$qt"; then fail "$binary links Qt $qt"; fi
  done
  python3 -c 'import ctypes, sys; getattr(ctypes.CDLL(sys.argv[1]), sys.argv[2])' "$libdir/lib$name.so" "$factory" ||
    fail "the installed module lib$name.so does not load"
done

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
for size in 16 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/dinoapp.png" ] || fail "no ${size} px icon"
done

mkdir -p "$work/lonely/bin"
cp "$prefix/bin/dinoapp" "$work/lonely/bin/"
cp -r "$prefix/lib" "$work/lonely/"
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" "$work/lonely/bin/dinoapp" >"$work/lonely.log" 2>&1 ||
  status=$?
[ "$status" -eq 1 ] || fail "a program without content ended with status $status"
grep -q "no shipped content" "$work/lonely.log" || fail "a program without content did not say why"
echo "installed, moved and started: ok"
