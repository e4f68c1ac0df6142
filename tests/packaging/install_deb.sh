#!/bin/sh
# Installs PACKAGE on this machine with apt, which resolves its dependencies, as a user would.
# Usage: install_deb.sh PACKAGE
set -eu
as_root=""
[ "$(id -u)" = 0 ] || as_root="sudo -n"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$(readlink -f "$1")"
