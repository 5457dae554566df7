#!/bin/sh
# privatehome_test.sh: the tests run with a home and XDG places of their own,
# so nothing they do (a Qt file dialog remembering its folder, settings,
# modules) reaches the user's real home.
real=$(getent passwd "$(id -u)" | cut -d: -f6)
status=0
for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME; do
  eval "value=\${$name:-}"
  case $value in
    "") echo "FAIL: $name is not set, so the real home's folder is used"; status=1 ;;
    "$real" | "$real"/*) echo "FAIL: $name is $value, in the real home"; status=1 ;;
  esac
done
[ $status -eq 0 ] && echo "the tests have a home of their own"
exit $status
