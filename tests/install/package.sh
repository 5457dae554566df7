#!/usr/bin/env bash
# package.sh BUILD_DIR PLUGIN: CPack makes the .deb from BUILD_DIR's package
# settings, here around one private plugin in /usr/lib/verbalumen/ instead of
# the whole install (which takes half a minute to pack). The package provides
# sword-frontend (so libsword's Recommends pulls in no other front end),
# recommends the Wayland platform plugin, and has no maintainer scripts:
# lintian finds no ldconfig call.
set -euo pipefail
build=${1:?usage: package.sh BUILD_DIR PLUGIN}
plugin=${2:?usage: package.sh BUILD_DIR PLUGIN}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$root/stage/lib/verbalumen"
cp "$plugin" "$root/stage/lib/verbalumen/"
(cd "$build" && cpack -G DEB -B "$root/out" -D CPACK_INSTALL_CMAKE_PROJECTS= \
  -D "CPACK_INSTALLED_DIRECTORIES=$root/stage;usr" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  -D CPACK_STRIP_FILES=OFF) >"$root/cpack.log" 2>&1 || fail "cpack failed: $(cat "$root/cpack.log")"
deb=$(ls "$root"/out/*.deb)

fields=$(dpkg-deb -f "$deb" Provides Recommends)
grep -qx "Provides: sword-frontend" <<<"$fields" || fail "the package does not provide sword-frontend: $fields"
grep -q "^Recommends:.*qt6-wayland" <<<"$fields" || fail "the package does not recommend qt6-wayland: $fields"
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar t | grep -E 'post|pre' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
if lintian "$deb" 2>/dev/null | grep -i "ldconfig"; then fail "lintian warns about ldconfig"; fi
echo "the package is a SWORD front end without maintainer scripts"
