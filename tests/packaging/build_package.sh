#!/bin/sh
# Configures and builds the greeting afresh for DOMAIN in WORK/build, runs CPack with the project's
# own settings into WORK/out, and links the one package it made to WORK/package.deb or
# WORK/package.zip. Further arguments go to the configure step.
# Usage: build_package.sh CMAKE CPACK GENERATOR SOURCE_DIR WORK DOMAIN [CMAKE_ARG...]
set -eu
cmake=$1 cpack=$2 generator=$3 source=$4 work=$5 domain=$6
shift 6
rm -rf "$work"
"$cmake" -S "$source" -B "$work/build" -G "$generator" -DSITE_DOMAIN="$domain" -DBUILD_TESTING=OFF "$@"
"$cmake" --build "$work/build" --parallel "$(nproc)"
(cd "$work/build" && "$cpack" -B "$work/out")
packages=$(find "$work/out" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \))
if [ "$(printf '%s\n' "$packages" | grep -c .)" -ne 1 ]; then
  echo "expected one package in $work/out, found: $packages" >&2
  exit 1
fi
ln -s "$packages" "$work/package.${packages##*.}"
