#!/bin/sh
# Checks that the changelog a package ships opens with this release: the package's version, on the
# day the manual page and the metainfo give.
# Usage: check_changelog.sh PACKAGE RELEASE_DATE
set -eu
package=$1 release_date=$2
changelog=$(mktemp)
trap 'rm -f "$changelog"' EXIT
dpkg-deb --fsys-tarfile "$package" | tar -xOf - ./usr/share/doc/new-year-greeting/changelog.gz | gzip -dc >"$changelog"
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
day=$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" +%F)
expected=$(dpkg-deb -f "$package" Version)
[ "$version" = "$expected" ] || { echo "the changelog opens with $version, the package is $expected" >&2; exit 1; }
[ "$day" = "$release_date" ] || { echo "the changelog dates the release $day, not $release_date" >&2; exit 1; }
