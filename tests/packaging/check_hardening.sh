#!/bin/sh
# Runs Debian's hardening-check on the program a package ships.
# Usage: check_hardening.sh PACKAGE
# Control-flow protection is not asked for: Debian 12's C start files lack the property, so the
# linker leaves it off every program built there, /usr/bin/ls included.
set -eu
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$1" "$root"
hardening-check --nocfprotection "$root/usr/games/new-year-greeting"
