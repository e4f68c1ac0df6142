#!/bin/sh
# Renders a manual page as man(1) does on a UTF-8 terminal, failing on any warning from the
# formatter or a missing section.
# Usage: check_man_page.sh PAGE
set -eu
page=$1
export LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80
if ! warnings=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  echo "$page does not render cleanly" >&2
  exit 1
fi
text=$(man -E UTF-8 -l "$page")
status=0
for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS'; do
  if ! printf '%s\n' "$text" | grep -qxF "$section"; then
    echo "$page has no $section section" >&2
    status=1
  fi
done
exit $status
