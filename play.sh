#!/usr/bin/env bash
# Builds the release preset incrementally and starts the game with the given options.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarvo -j "$(nproc)"
exec build/release/app/tarvo "$@"
