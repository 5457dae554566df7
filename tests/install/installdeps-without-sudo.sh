#!/usr/bin/env bash
# installdeps-without-sudo.sh INSTALL_DEPS: run by a user who is not root on
# a system without sudo, with packages missing, install-deps installs nothing
# and says how to install them as root instead of failing on "sudo: command
# not found".
set -euo pipefail
script=${1:?usage: installdeps-without-sudo.sh INSTALL_DEPS}
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# A PATH of its own: a user id that is not 0, no package installed, no sudo,
# and an apt-get that must never run.
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get ran" >&2\nexit 1\n' >"$bin/apt-get"
chmod +x "$bin"/*
for tool in grep cat; do ln -s "$(command -v $tool)" "$bin/$tool"; done
status=0
output=$(PATH=$bin "$BASH" "$script" 2>&1) || status=$?
echo "$output"
echo "exit status $status"
