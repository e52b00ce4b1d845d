#!/usr/bin/env bash
# tools/publish on a copy of the shipped content: an unchanged set publishes nothing new, a changed
# picture raises its stamp and its documents' and nothing else, and an invalid document stops the
# publication with a clear message and nothing written.
# Usage: publish.sh <content-validator>
set -euo pipefail
validator=$1
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
publish() { "$repo/tools/publish" --validator "$validator" "$@"; }
picture=imagenes/mitos/laminas/pregunta_01.jpg
other=imagenes/mitos/laminas/pregunta_02.jpg
stamp="2099/1/3 9:00 AM"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The value of an attribute of the element naming FILE (or of urlIdioma[INDEX]) in a document.
attribute() {
  python3 - "$@" <<'PY'
import sys, xml.etree.ElementTree as ET
document, named, name = sys.argv[1:4]
root = ET.parse(document).getroot()
if named.isdigit():
    print(root.findall("idiomas/urlIdioma")[int(named)].get(name))
else:
    print(next(e.get(name) for e in root.iter() if (e.text or "").strip() == named))
PY
}

shipped=$work/shipped
mkdir -p "$shipped"
cp -r "$repo/assets/xml" "$repo/assets/imagenes" "$repo/assets/sonidos" "$repo/assets/imgs" "$shipped/"

# The first publication of the shipped set: nothing new, the documents as they are, each with its
# gzip copy beside it.
publish "$shipped" "$shipped" "$work/first" >"$work/first.out"
grep -q "^nothing changed" "$work/first.out" || fail "an unchanged set said: $(cat "$work/first.out")"
for document in "$shipped"/xml/configuracion_*.xml; do
  name=xml/$(basename "$document")
  cmp -s "$document" "$work/first/$name" || fail "$name is not published as it was"
  gunzip -c "$work/first/$name.gz" | cmp -s - "$document" || fail "$name.gz is not $name"
done
cmp -s "$shipped/$picture" "$work/first/$picture" || fail "$picture is not published"

# An edited picture.
content=$work/content
cp -r "$shipped" "$content"
convert "$shipped/$picture" -quality 80 "$content/$picture"
publish --stamp "$stamp" "$content" "$work/first" "$work/second" >"$work/second.out"
cat "$work/second.out"
[ "$(grep -c '^  changed file' "$work/second.out")" = 1 ] || fail "not one changed file listed"
grep -q "^  changed file  $picture$" "$work/second.out" || fail "$picture not listed as changed"
for language in es en ds fr; do
  document=$work/second/xml/configuracion_$language.xml
  [ "$(attribute "$document" "$picture" fecha)" = "$stamp" ] || fail "$picture keeps its stamp in $language"
  [ "$(attribute "$document" "$picture" peso)" = "$(stat -c %s "$content/$picture")" ] ||
    fail "$picture's peso is not its new size in $language"
  [ "$(attribute "$document" "$other" fecha)" = "$(attribute "$shipped/xml/configuracion_es.xml" "$other" fecha)" ] ||
    fail "the unchanged $other got a new stamp in $language"
done
master=$work/second/xml/configuracion_es.xml
[ "$(attribute "$master" 0 fecha)" = "$stamp" ] || fail "the master's stamp was not raised"
cmp -s "$content/$picture" "$work/second/$picture" || fail "the new $picture is not published"

# The same content against what was just published: its stale stamps count for nothing.
touch -d "2020-01-01 12:00" "$work/second/xml/configuracion_es.xml"
publish "$content" "$work/second" "$work/third" >"$work/third.out"
grep -q "^nothing changed" "$work/third.out" || fail "a republished set said: $(cat "$work/third.out")"
cmp -s "$master" "$work/third/xml/configuracion_es.xml" || fail "a republished master changed"
[ "$(stat -c %Y "$master")" = "$(stat -c %Y "$work/third/xml/configuracion_es.xml")" ] ||
  fail "a republished master has a new time (a host's Last-Modified would call it changed)"

# A document naming a file the set lacks.
sed -i "s|$other|imagenes/mitos/laminas/falta.jpg|" "$content/xml/configuracion_en.xml"
if publish "$content" "$work/second" "$work/fourth" >"$work/fourth.out" 2>&1; then
  fail "an invalid set was published"
fi
cat "$work/fourth.out"
grep -q '^publish: refused, nothing written' "$work/fourth.out" || fail "no refusal said"
grep -q 'missing file "imagenes/mitos/laminas/falta.jpg", named by configuracion_en.xml line' "$work/fourth.out" ||
  fail "the refusal does not name the missing file and its document"
[ ! -e "$work/fourth" ] || fail "a refused set was written"
[ -z "$(find "$work" -maxdepth 1 -name '.publish-*')" ] || fail "a staging folder was left"

[ "$failed" -eq 0 ] || exit 1
echo "publish: unchanged, changed picture and invalid document as expected"
