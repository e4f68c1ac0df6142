#!/bin/sh
# Checks that one of a package's relation fields (Depends, Recommends, ...) names each given package.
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
for name in "$@"; do
  if ! printf '%s\n' "$names" | grep -qxF -- "$name"; then
    echo "$field lacks $name" >&2
    status=1
  fi
done
exit $status
