#!/bin/sh
# Validates AppStream metainfo pedantically: any error, warning, info or pedantic hint fails it.
# The metainfo names its developer in the <developer> element of AppStream 1.0, which AppStream 1.0
# asks for; a validator older than 1.0 (Debian 12's) does not know that one element yet and says so
# in one info, the only line forgiven, and only there.
# Usage: check_metainfo.sh METAINFO
set -u
report=$(appstreamcli validate --no-net --pedantic "$1")
status=$?
printf '%s\n' "$report"
[ "$status" = 0 ] || exit 1
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
case "$version" in
  0.*) report=$(printf '%s\n' "$report" | grep -v '^I: [^ ]*:[0-9]*: unknown-tag developer$') ;;
esac
if printf '%s\n' "$report" | grep -Eq '^[EWIP]: '; then
  echo "check_metainfo: AppStream $version finds fault with $1" >&2
  exit 1
fi
