#!/bin/sh
# Compares the files (not folders) that an install tree or a package holds with the expected list;
# a symbolic link is listed with its target, as "PATH -> TARGET".
# Usage: check_files.sh EXPECTED_LIST tree ROOT
#        check_files.sh EXPECTED_LIST deb PACKAGE
set -eu
expected=$1 kind=$2 where=$3
case $kind in
  tree) actual=$(cd "$where" && find . -type l -printf '%p -> %l\n' -o ! -type d -print) ;;
  deb) actual=$(dpkg-deb -c "$where" | awk '$1 !~ /^d/ { print $6 ($7 == "->" ? " -> " $8 : "") }') ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
actual=$(printf '%s\n' "$actual" | sed 's|^\./||' | sort)
if ! printf '%s\n' "$actual" | diff -u "$expected" -; then
  echo "the $kind at $where does not hold the expected files" >&2
  exit 1
fi
