#!/usr/bin/env bash
# Builds the game (release, the play preset) and packs it as a Debian package in build/package/ (tarvo_VERSION_ARCH.deb), then checks it
# with lintian, which must report no error. Installs what it needs first (scripts/install-deps.sh --package).
#   scripts/make-deb.sh
#   sudo apt install ./build/package/tarvo_1.0.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"
rm -rf build/package
cpack --config build/play/CPackConfig.cmake -B build/package >&2
rm -rf build/package/_CPack_Packages
deb=$(ls build/package/*.deb)
# Errors fail the package; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" >&2
echo "$deb"
