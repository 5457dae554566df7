#!/bin/sh
# readme-apt-line.sh README INSTALL_DEPS: the one apt-get line the README
# gives installs exactly the packages install-deps installs for building and
# running.
readme=$(grep -m1 '^apt-get install --no-install-recommends ' "$1" | sed 's/^apt-get install --no-install-recommends //')
script=$("$2" --list)
if [ "$readme" = "$script" ]; then
  echo "the README's apt-get line is install-deps' list"
else
  echo "FAIL: the README's apt-get line installs \"$readme\", install-deps \"$script\""
fi
