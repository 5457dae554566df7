#!/bin/sh
# loadsonlywhatituses_test.sh VBL DATA_DIR WORK_DIR NOTE_SET: each command
# reads only the parts of the data directory it needs. Two copies of the
# data directory are damaged where a command must not look:
#   no-versions: every module file is garbage and verses1.map is no map;
#     `ref` and `notes` need neither, so they print what they print on the
#     intact directory and report nothing left out;
#   no-postings: the posting tables of every Bible version (postings and
#     posting offsets) are garbage; `modules`, `show` and `copy` read texts
#     only, so they too print what they print on the intact directory, while
#     `search`, which needs the postings, refuses the damaged version.
set -eu
vbl=$1 data=$2 work=$3 notes=$4
rm -rf "$work"
mkdir -p "$work/intact" "$work/no-versions" "$work/no-postings"
for dir in intact no-versions no-postings; do
  cp "$data"/*.map "$data"/*.lng "$data"/*.rcg "$data"/*.dat "$work/$dir/"
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for file in "$work/no-versions"/*.dat; do
  head -c 4096 /dev/zero | tr '\0' '\377' > "$file"
done
echo "not a map" > "$work/no-versions/verses1.map"

# Sections 2 and 3 of a version: from the start of section 2 (header offset
# 80) to the start of section 4 (offset 88).
for file in "$work/no-postings"/*.dat; do
  kind=$(head -c 6 "$file" | tail -c 5)
  [ "$kind" = bible ] || continue
  set -- $(od -An -t u4 -j 80 -N 12 "$file")
  head -c $(($3 - $1)) /dev/zero | tr '\0' '\377' |
    dd of="$file" bs=65536 seek="$1" oflag=seek_bytes conv=notrunc iflag=fullblock 2>/dev/null
done

# same DAMAGED COMMAND...: COMMAND on the DAMAGED copy succeeds, prints what
# it prints on the intact copy, and reports nothing on standard error.
same() {
  damaged=$1
  shift
  "$vbl" "$@" --data "$work/intact" > "$work/expected.out" 2>&1 || fail "$* fails on the intact copy"
  if ! "$vbl" "$@" --data "$work/$damaged" > "$work/got.out" 2> "$work/got.err"; then
    fail "$* fails on $damaged: $(cat "$work/got.err")"
  elif [ -s "$work/got.err" ]; then
    fail "$* on $damaged reports: $(cat "$work/got.err")"
  elif ! cmp -s "$work/expected.out" "$work/got.out"; then
    fail "$* on $damaged prints: $(head -c 300 "$work/got.out")"
  fi
}

same no-versions ref "Jn 3:16"
same no-versions ref --default "Exodus 4:2" --caret 5 "see 7"
same no-versions notes "$notes" --style 3
same no-versions notes "$notes" --from "Gen 1:2" --to "Gen 1:3" --style 5
same no-postings modules
same no-postings show --version WEB --count 3 "Luke 17:35"
same no-postings show --version RV09 "Juan 3:16"
same no-postings copy --from "Gen 1:31" --to "Gen 2:2" --style 1
"$vbl" ref "Jn 3:16" --data "$work/no-versions" | grep -q "^26136 John 3:16$" || fail "ref reads Jn 3:16 wrongly"

# The damage is real: the search, which reads the postings, refuses it.
if "$vbl" search --count love --data "$work/no-postings" > "$work/search.out" 2>&1; then
  fail "search read the damaged postings: $(cat "$work/search.out")"
fi
grep -q "kjv.dat" "$work/search.out" || fail "search does not name the damaged file: $(cat "$work/search.out")"

[ "$failures" -eq 0 ] || exit 1
echo "each command read only what it needs"
