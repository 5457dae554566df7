#!/bin/sh
# utf8module_test.sh VBL DATA_DIR WORK_DIR SOURCE: a Greek module built with
# --utf8 beside the bundled data reads, searches, copies and prints in UTF-8.
set -eu
vbl=$1 data=$2 work=$3 source=$4
rm -rf "$work"
mkdir -p "$work"
cp "$data"/*.map "$data"/*.lng "$data"/*.rcg "$data"/kjv.dat "$work/"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {
  what=$1 expected=$2
  shift 2
  got=$("$@" 2>&1) || true
  [ "$got" = "$expected" ] || fail "$what: got [$got], expected [$expected]"
}

"$vbl" build bible "$source" "$work/greek.dat" --map "$work/verses0.map" --abbr GRK \
  --title "Greek New Testament" --utf8 >/dev/null
# The mark, and nothing of it in an 8-bit module.
[ "$(dd if="$work/greek.dat" bs=1 skip=105 count=5 2>/dev/null)" = "UTF-8" ] || fail "no UTF-8 mark"
[ "$(dd if="$work/kjv.dat" bs=1 skip=105 count=5 2>/dev/null | tr -d '\0')" = "" ] || fail "KJV marked"

expect "show" "John 1:1	Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος." \
  "$vbl" show --data "$work" --version GRK "Jn 1:1"
expect "search without marks" "3 words counted, 1 verse found" \
  "$vbl" search --data "$work" --version GRK --count "ΛΟΓΟΣ"
expect "search with exact marks" "Nothing found.
0 words counted, 0 verses found" \
  "$vbl" search --data "$work" --version GRK --count --exact-marks "λογος"
expect "search with exact marks" "3 words counted, 1 verse found" \
  "$vbl" search --data "$work" --version GRK --count --exact-marks "λόγος"
expect "search prints the verse" "John 1:2	οὗτος ἦν ἐν ἀρχῇ πρὸς τὸν θεόν.
1 word counted, 1 verse found" \
  "$vbl" search --data "$work" --version GRK "οὗτος"
expect "copy" "John 1:2
οὗτος ἦν ἐν ἀρχῇ πρὸς τὸν θεόν.

John 1:3
πάντα δι᾽ αὐτοῦ ἐγένετο, καὶ χωρὶς αὐτοῦ ἐγένετο οὐδὲ ἕν ὃ γέγονεν." \
  "$vbl" copy --data "$work" --version GRK --from "Jn 1:2" --to "Jn 1:3" --style 3

# The printed pages hold the script too.
if "$vbl" copy --data "$work" --version GRK --from "Jn 1:1" --to "Jn 1:2" --pdf "$work/john.pdf"; then
  pdftotext "$work/john.pdf" - | grep -q "1 Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος" || fail "the PDF lacks the Greek text"
else
  fail "copy --pdf"
fi

[ "$failures" = 0 ] && echo "the UTF-8 module reads, searches and copies in UTF-8"
