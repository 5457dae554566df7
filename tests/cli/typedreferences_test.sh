#!/bin/sh
# typedreferences_test.sh VBL DATA_DIR TABLE: `vbl show` reads every
# reference of the table (version, typed text, the verse it names; the same
# table the text window's reference box is tested against) as that verse.
set -eu
vbl=$1 data=$2 table=$3
failures=0 rows=0
tab=$(printf '\t')
while IFS="$tab" read -r version typed expected; do
  case $version in '#'* | '') continue ;; esac
  rows=$((rows + 1))
  got=$("$vbl" show --data "$data" --version "$version" "$typed" 2>&1 | cut -f1) || true
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $version \"$typed\" reads as \"$got\", not \"$expected\""
    failures=$((failures + 1))
  fi
done < "$table"
[ "$failures" -eq 0 ] && [ "$rows" -gt 0 ] && echo "all $rows references read as the table says"
