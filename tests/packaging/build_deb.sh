#!/bin/sh
# Configures and builds the greeting afresh for DOMAIN in WORK/build, runs CPack with the project's
# own settings into WORK/out, and links the one package it made to WORK/package.deb.
# Usage: build_deb.sh CMAKE CPACK GENERATOR SOURCE_DIR WORK DOMAIN
set -eu
cmake=$1 cpack=$2 generator=$3 source=$4 work=$5 domain=$6
rm -rf "$work"
"$cmake" -S "$source" -B "$work/build" -G "$generator" -DSITE_DOMAIN="$domain" -DBUILD_TESTING=OFF
"$cmake" --build "$work/build" --parallel "$(nproc)"
(cd "$work/build" && "$cpack" -B "$work/out")
set -- "$work/out"/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "expected one package in $work/out, found: $*" >&2
  exit 1
fi
ln -s "$1" "$work/package.deb"
