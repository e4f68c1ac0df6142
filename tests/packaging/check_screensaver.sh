#!/bin/sh
# Checks what screensaver hosts read from an install tree or a package: the saver entry MATE's and
# Xfce's screensavers list, which must run the xscreensaver module with --root by a path they accept;
# the module, a link that must reach the program; and the module's description for xscreensaver.
# Usage: check_screensaver.sh tree ROOT
#        check_screensaver.sh deb PACKAGE
set -eu
kind=$1 where=$2
here=$(dirname "$0")
case $kind in
  tree) root=$where ;;
  deb)
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$where" "$root" ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
module=/usr/libexec/xscreensaver/new-year-greeting
entry=$root/usr/share/applications/screensavers/new-year-greeting.desktop
status=0

# A saver entry has no main category, which keeps it out of the menus; the validator hints at that,
# as it does for every saver entry Debian ships, and must say nothing else.
hint='hint: value "Screensaver;" for key "Categories" in group "Desktop Entry" does not contain a registered main category;'
report=$(desktop-file-validate "$entry" 2>&1 | grep -vF "$hint" || true)
if [ -n "$report" ]; then
  printf '%s\n' "$report" >&2
  status=1
fi

key() { sed -n "s/^$1=//p" "$entry"; }
for pair in "TryExec|$module" "Exec|$module --root"; do
  name=${pair%%|*} expected=${pair#*|}
  if [ "$(key "$name")" != "$expected" ]; then
    echo "the saver entry's $name is \"$(key "$name")\", not \"$expected\"" >&2
    status=1
  fi
done

# readlink -e prints nothing for a path that does not lead to a file: two such are no match.
reached=$(readlink -e "$root$module" || true)
program=$(readlink -e "$root/usr/games/new-year-greeting" || true)
if [ -z "$reached" ] || [ "$reached" != "$program" ]; then
  echo "$module does not lead to the program in /usr/games" >&2
  status=1
fi

python3 "$here/check_saver_description.py" "$root/usr/share/xscreensaver/config/new-year-greeting.xml" \
  new-year-greeting || status=1
exit $status
