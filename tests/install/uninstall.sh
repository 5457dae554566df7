#!/usr/bin/env bash
# uninstall.sh BUILD_DIR UNINSTALL: installs BUILD_DIR with the prefix
# ~/.local of a temporary home, where the user's own module folder
# (~/.local/share/verbalumen) lies beside the installed data: the two stay
# apart, and the uninstall removes every installed file and leaves the
# user's module, settings and note set.
set -euo pipefail
build=${1:?usage: uninstall.sh BUILD_DIR UNINSTALL}
uninstall=${2:?usage: uninstall.sh BUILD_DIR UNINSTALL}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME=$root/home
unset XDG_CONFIG_HOME XDG_DATA_HOME VERBALUMEN_DATA
prefix=$HOME/.local
mine=$prefix/share/verbalumen
mkdir -p "$mine" "$HOME/.config/verbalumen"
cmake --install "$build" --prefix "$prefix" >/dev/null
cp "$build/install_manifest.txt" "$root/manifest"

printf '1\t1\t1\tIn the beginning, my own text.\n' >"$root/mine.tsv"
"$prefix/bin/vbl" build bible "$root/mine.tsv" "$mine/mine.dat" \
  --map "$prefix/share/verbalumen-data/verses0.map" --abbr MINE --title "My own" >/dev/null
"$prefix/bin/vbl" notes --new "$mine/study" >/dev/null
echo "[Options]" >"$HOME/.config/verbalumen/verbalum.ini"
"$prefix/bin/vbl" modules | grep -q "MINE" || fail "the installed vbl does not read the user's module"

# Nothing installed lands in the user's folder.
while IFS= read -r file || [ -n "$file" ]; do
  case $file in "$mine"/*) fail "the install put $file into the user's module folder" ;; esac
done <"$root/manifest"

"$uninstall" "$root/manifest" >/dev/null
while IFS= read -r file || [ -n "$file" ]; do
  [ -e "$file" ] && fail "the uninstall left $file"
done <"$root/manifest"
for dir in share/verbalumen-data lib/verbalumen share/doc/verbalumen; do
  [ -e "$prefix/$dir" ] && fail "the uninstall left the folder $dir"
done
for file in "$mine/mine.dat" "$mine/study.nts" "$HOME/.config/verbalumen/verbalum.ini"; do
  [ -f "$file" ] || fail "the uninstall removed the user's $file"
done
echo "the uninstall leaves the user's files"
