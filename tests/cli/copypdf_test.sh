#!/bin/sh
# copypdf_test.sh VBL DATA_DIR OUT.pdf: `vbl copy --pdf` writes pages with the
# range and version on top (also as the document's title), "Page n of m"
# below, and the translators' added words in italics instead of in brackets.
set -eu
vbl=$1 data=$2 pdf=$3
rm -f "$pdf"
"$vbl" copy --data "$data" --from "Rom 8:28" --to "Rom 8:39" --style 3 --pdf "$pdf"
text=$(pdftotext "$pdf" -)
fonts=$(pdffonts "$pdf")
info=$(pdfinfo "$pdf")
fail() { echo "FAIL: $1"; echo "$text"; echo "$fonts"; echo "$info"; exit 1; }
echo "$text" | grep -q "^Romans 8:28-39, King James Version$" || fail "no heading"
echo "$info" | grep -q "^Title: *Romans 8:28-39, King James Version$" || fail "the title is not the heading"
echo "$text" | grep -q "^Page 1 of 1$" || fail "no page footer"
echo "$text" | grep -q "And we know that all things work together for good" || fail "no verse text"
echo "$text" | grep -q "\[" && fail "brackets printed"
echo "$fonts" | grep -q "Italic" || fail "no italic font"
echo "PDF written with heading, footer and italics"
