#!/bin/sh
# Checks that a package's Depends field names each of the given packages.
# Usage: check_depends.sh PACKAGE NAME...
set -eu
package=$1
shift
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
# One name a line, without version constraints or alternatives.
names=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g')
status=0
for name in "$@"; do
  if ! printf '%s\n' "$names" | grep -qxF -- "$name"; then
    echo "Depends lacks $name" >&2
    status=1
  fi
done
exit $status
