#!/bin/sh
# Fails where PROGRAM loads one of Qt's libraries, as ldd resolves what it loads; and where ldd names
# no C library, for a listing without one would prove nothing.
# Usage: check_loads_no_qt.sh PROGRAM
set -eu
libraries=$(ldd "$1")
printf '%s\n' "$libraries"
if ! printf '%s\n' "$libraries" | grep -q 'libc\.so'; then
  echo "ldd named no C library for $1" >&2
  exit 1
fi
if printf '%s\n' "$libraries" | grep -q 'libQt'; then
  echo "$1 loads Qt" >&2
  exit 1
fi
