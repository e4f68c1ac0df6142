#!/bin/sh
# Runs Debian's hardening-check on the programs a package ships: the greeting and its idle watcher.
# Usage: check_hardening.sh PACKAGE
# Control-flow protection is not asked for: Debian 12's C start files lack the property, so the
# linker leaves it off every program built there, /usr/bin/ls included. Nor is branch protection,
# which Debian 13's hardening-check knows: it is an arm64 feature that no amd64 program has, again
# /usr/bin/ls included, and Debian 12's hardening-check does not know the option that skips it.
set -eu
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$1" "$root"
skip=--nocfprotection
if hardening-check --help 2>&1 | grep -q -- --nobranchprotection; then
  skip="$skip --nobranchprotection"
fi
hardening-check $skip "$root/usr/games/new-year-greeting" "$root/usr/libexec/new-year-greeting/new-year-greeting-idle"
