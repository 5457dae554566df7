#!/usr/bin/env bash
# manpages.sh VBL MAN_DIR: vbl(1) names every command that `vbl --help`
# lists, and every option their usage gives (the build commands' options are
# left to `vbl build KIND --help`, as the page says); and `notes --new` takes
# the FILE the usage names.
set -euo pipefail
vbl=${1:?usage: manpages.sh VBL MAN_DIR}
page=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "${2:?usage: manpages.sh VBL MAN_DIR}/vbl.1")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

commands=$("$vbl" --help | sed -n 's/^  \([a-z]*\( [a-z]*\)\?\)  .*/\1/p' | sed 's/ *$//')
[ -n "$commands" ] || fail "vbl --help lists no command"
while IFS= read -r command; do
  case $command in
    build*)  # one entry: "build map|bible|dict|..."
      grep -qE "build ([a-z]+\|)*${command#build }(\||[^a-z])" <<<"$page" ||
        fail "vbl(1) does not name the command \"$command\""
      continue ;;
  esac
  grep -qF "$command" <<<"$page" || fail "vbl(1) does not name the command \"$command\""
  # shellcheck disable=SC2086
  usage=$("$vbl" $command --help)
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$usage" | sort -u); do
    [ "$option" = "--data" ] && continue  # under OPTIONS, for every command
    grep -qF -- "$option" <<<"$page" || fail "vbl(1) does not give $option of \"$command\""
  done
done <<<"$commands"
"$vbl" notes --help | grep -q -- "--new FILE" || fail "vbl notes --help does not say --new FILE"
grep -q -- "notes --new FILE" <<<"$page" || fail "vbl(1) does not say notes --new FILE"
[ "$failures" -eq 0 ] && echo "the manual pages give every command and option"
