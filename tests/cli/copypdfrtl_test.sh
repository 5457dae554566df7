#!/bin/sh
# copypdfrtl_test.sh VBL DATA_DIR WORK_DIR: the printed lines of a Hebrew
# version run right to left: each starts at the right margin with its verse
# number, while an English version's lines start at the left one.
set -eu
vbl=$1 data=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $1"; pdftotext -bbox "$2" - | grep -v "^<meta\|^<title" | head -20; exit 1; }
# The page width, the left and right edges of the verse number (the last
# word "1" in the upper half, after the chapter's heading "Genesis 1") and the rightmost
# edge of any word, in points.
number_at() {
  pdftotext -bbox "$1" - | awk -F'"' '
    /<page / { width = $2; height = $4 }
    /<word / && />1<\/word>/ && $4 < height / 2 { left = $2; right = $6 }
    /<word / { if ($6 > widest) widest = $6 }
    END { printf "%d %d %d %d\n", width, left, right, widest }'
}
"$vbl" copy --data "$data" --version WLC --from "Gen 1:1" --to "Gen 1:1" --pdf "$work/hebrew.pdf"
set -- $(number_at "$work/hebrew.pdf")
# 0.5 inch margins: the text area ends 36 points before the sheet's edge.
[ $(($1 - 36 - $3)) -le 1 ] || fail "the Hebrew verse number is not at the right margin ($3 of $1)" "$work/hebrew.pdf"
[ "$4" -le "$3" ] || fail "text stands right of the Hebrew verse number" "$work/hebrew.pdf"
"$vbl" copy --data "$data" --version KJV --from "Gen 1:1" --to "Gen 1:1" --pdf "$work/english.pdf"
set -- $(number_at "$work/english.pdf")
[ "$2" -eq 36 ] || fail "the English verse number is not at the left margin ($2)" "$work/english.pdf"
rm -rf "$work"
echo "right-to-left lines printed from the right"
