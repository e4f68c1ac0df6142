#!/bin/sh
# Removes the greeting's package and every file it installed from this machine.
set -eu
as_root=""
[ "$(id -u)" = 0 ] || as_root="sudo -n"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q new-year-greeting
