#!/bin/sh
# repo_test.sh VBL SERVER DATA_DIR WORK_DIR: vbl repo against a repository
# made here from Debian's Nave and served on the loopback address (with a
# master list naming it a second time, and as a local folder): the disclaimer, add, refresh, list,
# modules with filters, install, update, remove, and the refusals.
set -eu
vbl=$1 server=$2 data=$3 work=$4
rm -rf "$work"
mkdir -p "$work/repo/mods.d" "$work/repo/modules/lexdict/zld"
cp /usr/share/sword/mods.d/nave.conf "$work/repo/mods.d/"
cp -r /usr/share/sword/modules/lexdict/zld/nave "$work/repo/modules/lexdict/zld/"
tar -czf "$work/repo/mods.d.tar.gz" -C "$work/repo" mods.d
rm -r "$work/repo/mods.d"
python3 "$server" "$work/repo" "$work/port" "$work/server.log" 60 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
i=0
while [ ! -f "$work/port" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
port=$(cat "$work/port")
printf '[Repos]\nabc=HTTPSource=Served|127.0.0.1:%s|/plain\n' "$port" >"$work/repo/masterRepoList.conf"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/share"
mkdir -p "$XDG_CONFIG_HOME/verbalumen"
printf 'master-list\thttp://127.0.0.1:%s/plain/masterRepoList.conf\n' "$port" >"$XDG_CONFIG_HOME/verbalumen/repositories.conf"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect WHAT STATUS PATTERN COMMAND...: the output (both streams) matches
# the grep pattern and the command ends with STATUS.
expect() {
  what=$1 status=$2 pattern=$3
  shift 3
  got=$("$@" 2>&1 </dev/null) && code=0 || code=$?
  [ "$code" = "$status" ] || fail "$what: exit status $code, expected $status: [$got]"
  printf '%s\n' "$got" | grep -Eq -- "$pattern" || fail "$what: got [$got]"
}
r() { "$vbl" repo --stall-seconds 2 --attempts 2 "$@"; }

expect "add" 0 "^Local: added \(http://127.0.0.1:$port/plain\)" r add Local "http://127.0.0.1:$port/plain/"
expect "a URL of another kind is refused" 1 "is no repository address" r add Odd "gopher://127.0.0.1/x"
expect "no answer to the disclaimer: nothing fetched" 1 "disclaimer is not accepted.*--yes" r refresh
[ -f "$work/server.log" ] && fail "the server was asked before the disclaimer"
expect "refresh" 0 "^2 modules in 2 repositories" r refresh --yes
expect "the added repository is listed" 0 "Local +http://127.0.0.1:$port/plain  \(added\).*" r list
expect "the master list's repository is listed" 0 "Served +http://127.0.0.1:$port/plain$" r list
expect "modules by kind" 0 "^Nave +dictionary +en +3.0 +- " r modules --kind dictionary
expect "no Bibles" 0 "^name" r modules --kind bible
r modules --kind bible | grep -q Nave && fail "Nave listed as a Bible"
expect "an unknown kind" 2 "--kind \"poems\"" r modules --kind poems
expect "install" 0 "^Nave: installed, version 3.0" r install --data "$data" --out "$work/modules" Nave
[ -f "$work/modules/nave.dat" ] || fail "Nave not imported"
[ -f "$HOME/.sword/mods.d/nave.conf" ] || fail "Nave not in the SWORD folder"
expect "marked installed" 0 "^Nave +dictionary +en +3.0 +3.0 " r modules --lang en
expect "update" 0 "^Every installed module is up to date" r update
expect "an unknown module" 1 "vbl repo: NoSuch: no repository offers this module" r install NoSuch
expect "remove" 0 "^Nave: removed" r remove --out "$work/modules" Nave
[ -f "$work/modules/nave.dat" ] && fail "the import of Nave stayed"
# A local folder is a repository too.
expect "add a folder" 0 "^Folder: added \(file://$work/repo\)" r add Folder "$work/repo"
expect "refresh with the folder" 0 "^3 modules in 3 repositories" r refresh
expect "install from the folder, named in any case" 0 "^Nave: installed" r install --data "$data" --out "$work/modules" nave
expect "remove it" 0 "^Nave: removed" r remove --out "$work/modules" Nave
expect "remove again" 1 "Nave: not installed" r remove Nave
ls -a "$HOME/.sword" | grep -q vbl-install- && fail "a staging folder stayed"
[ $failures -eq 0 ] && echo "vbl repo lists, installs and removes"
