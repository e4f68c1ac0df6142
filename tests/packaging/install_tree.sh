#!/bin/sh
# Installs a build under ROOT with the prefix a Debian package uses, replacing what was there.
# Usage: install_tree.sh CMAKE BUILD_DIR ROOT
set -eu
rm -rf "$3"
DESTDIR=$3 "$1" --install "$2" --prefix /usr
