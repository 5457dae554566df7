#!/bin/sh
# exchange_test.sh VBL DATA_DIR WORK_DIR: notes and marks go out of vbl and
# back in every format; imports merge, create a missing set, count what they
# cannot map and refuse files not of their format without making anything.
set -eu
vbl=$1 data=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {
  what=$1 expected=$2
  shift 2
  got=$("$@" 2>&1) || true
  [ "$got" = "$expected" ] || fail "$what: got [$got], expected [$expected]"
}

printf 'reference,text\r\nJohn 3:16,"For God, so\r\nloved"\r\nJude 3,one chapter\r\nGen 1:1,start\r\nNowhere 1:1,x\r\n' >in.csv
expect "import creates the set" "in.csv: added 3, already there 0, could not map 1" \
  "$vbl" import notes --data "$data" in.csv --into study.nts
expect "a second import adds nothing" "in.csv: added 0, already there 3, could not map 1" \
  "$vbl" import notes --data "$data" in.csv --into study.nts
for format in csv md osis; do
  "$vbl" export notes --data "$data" study.nts --format "$format" --out "study.$format"
  expect "$format into a new set" "study.$format: added 3, already there 0, could not map 0" \
    "$vbl" import notes --data "$data" "study.$format" --into "from-$format.nts"
  "$vbl" export notes --data "$data" "from-$format.nts" --out "again-$format.csv"
  "$vbl" export notes --data "$data" study.nts --out "first.csv"
  cmp -s first.csv "again-$format.csv" || fail "$format changed the notes"
done
expect "csv references read as vbl show reads them" "reference,text
Genesis 1:1,start
John 3:16,\"For God, so
loved\"
Jude 1:3,one chapter" sh -c "tr -d '\r' <first.csv"

printf 'verse,note\n' >bad.csv
expect "a file without the header makes no set" \
  "vbl import notes: bad.csv: the first row must be the header \"reference,text\"" \
  "$vbl" import notes --data "$data" bad.csv --into never.nts
[ ! -e never.nts ] || fail "a refused import made a set"

printf 'reference,text,label,colour\nJohn 3:16,,Love,#ff0000\nJohn 3:16,,,#ffee00\n3 John 1:15,,,#ffee00\n' >marks.csv
expect "marks import" "marks.csv: added 1, already there 0, could not map 1" \
  "$vbl" import marks --data "$data" marks.csv --marks my-marks.txt
"$vbl" export marks --data "$data" --marks my-marks.txt --version KJV --out out.csv
expect "marks export" "reference,text,label,colour,map,words,version
John 3:16,\"¶ For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life.\",,#ffee00,0,,
John 3:16,\"¶ For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life.\",Love,#ff0000,0,," \
  sh -c "tr -d '\r' <out.csv"
expect "marks import again" "out.csv: added 0, already there 1, could not map 0" \
  "$vbl" import marks --data "$data" out.csv --marks my-marks.txt

"$vbl" export marks --data "$data" --marks my-marks.txt --version KJV --out out.md
expect "marks export as Markdown" "# Highlights and labels

- label #ff0000 Love

## John 3:16

- highlight #ffee00
- label Love

> ¶ For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life." \
  cat out.md
expect "Markdown marks import again" "out.md: added 0, already there 1, could not map 0" \
  "$vbl" import marks --data "$data" out.md --marks my-marks.txt

cat >bookmarks.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<SwordBookmarks syntaxVersion="1">
 <Folder caption="Jesus">
  <Bookmark modulename="KJV" key="John 1:1" description="The Word" />
 </Folder>
 <Bookmark modulename="KJV" key="Nowhere 1:1" description="" />
</SwordBookmarks>
XML
expect "BibleTime bookmarks" "bibletime.nts: notes added 1, already there 0
bookmarks.xml: added 1, already there 0, could not map 1" \
  "$vbl" import marks --data "$data" bookmarks.xml --marks my-marks.txt --notes-into bibletime.nts
expect "their descriptions" "reference,text
John 1:1,The Word" sh -c "\"$vbl\" export notes --data \"$data\" bibletime.nts | tr -d '\r'"

[ "$failures" -eq 0 ] && echo "notes and marks go out and back in"
