#!/bin/sh
# Checks that both programs, the greeting and its idle watcher, were compiled and linked with every
# flag Debian's dpkg-buildflags gives a hardened package, besides the optimisation and debugging the
# build type chooses and the path mapping that only makes builds reproducible.
# Usage: check_build_flags.sh BUILD_DIR
set -eu
build=$1
status=0
for program in new-year-greeting new-year-greeting-idle; do
  used=$(cat "$build/app/CMakeFiles/$program.dir/flags.make" "$build/app/CMakeFiles/$program.dir/link.txt")
  for kind in CPPFLAGS CXXFLAGS LDFLAGS; do
    for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $kind); do
      case $flag in -g | -O2 | -ffile-prefix-map=*) continue ;; esac
      if ! printf '%s\n' "$used" | tr ' ' '\n' | grep -qxF -- "$flag"; then
        echo "$program: $kind flag $flag is not used" >&2
        status=1
      fi
    done
  done
done
exit $status
