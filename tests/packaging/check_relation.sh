#!/bin/sh
# Checks that one of a package's relation fields (Depends, Recommends, ...) names each given package.
# A NAME of the form a|b is met by either: a library whose package Debian renamed between releases
# (libqt6core6 became libqt6core6t64 with the 64-bit time_t of Debian 13).
# Usage: check_relation.sh PACKAGE FIELD NAME...
set -eu
package=$1
field=$2
shift 2
relation=$(dpkg-deb -f "$package" "$field")
echo "$field: $relation"
# One name a line, without version constraints or alternatives.
names=$(printf '%s\n' "$relation" | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g')
status=0
for wanted in "$@"; do
  found=""
  for name in $(printf '%s\n' "$wanted" | tr '|' ' '); do
    printf '%s\n' "$names" | grep -qxF -- "$name" && found=yes
  done
  if [ -z "$found" ]; then
    echo "$field lacks $wanted" >&2
    status=1
  fi
done
exit $status
