#!/usr/bin/env bash
# installed-program.sh BUILD_DIR APP_ID: installs BUILD_DIR into a temporary
# prefix, moves the prefix elsewhere, makes its data read-only, and runs the
# installed vbl and program with HOME and the XDG places in temporary
# folders: both find their data from their own location, the user's own
# module replaces the bundled one of its title, and nothing is written into
# the installed data directory.
set -euo pipefail
build=${1:?usage: installed-program.sh BUILD_DIR APP_ID}
id=${2:?usage: installed-program.sh BUILD_DIR APP_ID}
root=$(mktemp -d)
trap 'chmod -R u+w "$root"; rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$root/first" >/dev/null
for file in bin/verbalumen bin/vbl \
    share/verbalumen-data/verses0.map share/verbalumen-data/kjv.dat share/verbalumen-data/english.lng \
    share/verbalumen-data/english-names.rcg share/verbalumen-data/help/index.html \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" "share/icons/hicolor/16x16/apps/$id.png" \
    "share/icons/hicolor/256x256/apps/$id.png" \
    share/man/man1/verbalumen.1.gz share/man/man1/vbl.1.gz share/doc/verbalumen/copyright; do
  [ -e "$root/first/$file" ] || fail "the install lacks $file"
done
# A relocated prefix works: nothing in the binaries names the first one.
mv "$root/first" "$root/moved"
prefix=$root/moved
chmod -R a-w "$prefix/share/verbalumen-data"
before=$(ls -lR --time-style=full-iso "$prefix/share/verbalumen-data")

export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/share
unset VERBALUMEN_DATA
mkdir -p "$HOME" "$XDG_DATA_HOME/verbalumen"

"$prefix/bin/vbl" modules | grep -q "World English Bible" || fail "installed vbl does not list the bundled versions"
"$prefix/bin/vbl" show "John 3:16" | grep -q "For God so loved the world" || fail "installed vbl shows no text"
"$prefix/bin/vbl" import sword --list --sword-path /usr/share/sword | grep -q "engKJV2006eb" ||
  fail "installed vbl lists no SWORD module"

# The user's own module with the bundled KJV's title takes its place.
printf '1\t1\t1\tIn the beginning, my own text.\n' > "$root/mine.tsv"
"$prefix/bin/vbl" build bible "$root/mine.tsv" "$XDG_DATA_HOME/verbalumen/mine.dat" \
  --map "$prefix/share/verbalumen-data/verses0.map" --abbr MINE --title "King James Version" >/dev/null
modules=$("$prefix/bin/vbl" modules)
grep -q "MINE" <<<"$modules" || fail "the user's module is not listed: $modules"
grep -q "KJV" <<<"$modules" && fail "the bundled KJV was not replaced: $modules"
"$prefix/bin/vbl" show --version MINE "Gen 1:1" | grep -q "my own text" || fail "the user's module is not read"

# The program starts on the data found from its location and keeps running
# (a data directory it cannot use ends it at once with status 1).
status=0
timeout 4 "$prefix/bin/verbalumen" -platform offscreen 2>"$root/stderr" || status=$?
[ "$status" -eq 124 ] || fail "the installed program ended with status $status: $(cat "$root/stderr")"
grep -q "cannot start" "$root/stderr" && fail "$(cat "$root/stderr")"
[ -d "$XDG_CONFIG_HOME/verbalumen" ] || fail "the program made no config folder under XDG_CONFIG_HOME"

[ "$before" = "$(ls -lR --time-style=full-iso "$prefix/share/verbalumen-data")" ] ||
  fail "something was written into the installed data directory"
echo "installed program works from $prefix"
