#!/usr/bin/env bash
# Installs what the game needs, builds it (the play preset: release, without the tests) and
# starts it with the given options.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"
exec build/play/app/tarvo "$@"
