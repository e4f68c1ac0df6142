#!/bin/sh
# Checks that everything in a package names the site domain it was built for: the program's
# greeting, the package description, the manual page, the metainfo and the xscreensaver description.
# Usage: check_deb_site_domain.sh PACKAGE DOMAIN
set -eu
package=$1 domain=$2
here=$(dirname "$0")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
status=0
# The greeting is one string literal in the program.
if ! LC_ALL=C grep -qaF "С Новым Годом на $domain!" "$root/usr/games/new-year-greeting"; then
  echo "the program does not greet $domain" >&2
  status=1
fi
if ! dpkg-deb -f "$package" Description | grep -qF "This build greets $domain."; then
  echo "the package description does not name $domain" >&2
  status=1
fi
python3 "$here/check_site_domain.py" "$root/usr/share/man/man6/new-year-greeting.6.gz" \
  "$root/usr/share/metainfo/org.example.new_year_greeting.metainfo.xml" \
  "$root/usr/share/xscreensaver/config/new-year-greeting.xml" "$domain" || status=1
exit $status
