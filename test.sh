#!/usr/bin/env bash
# Builds and runs every test: the suite in the debug build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (asan preset), and each fuzz target for a
# short run (fuzz preset, clang). Options run only the stages named:
#   ./test.sh --debug --sanitize --fuzz
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")"

presets=()
for arg in "$@"; do
  case "$arg" in
    --debug) presets+=(debug) ;;
    --sanitize) presets+=(asan) ;;
    --fuzz) presets+=(fuzz) ;;
    *) echo "usage: $0 [--debug] [--sanitize] [--fuzz]" >&2; exit 2 ;;
  esac
done
[ ${#presets[@]} -gt 0 ] || presets=(debug asan fuzz)

scripts/install-deps.sh --test
for preset in "${presets[@]}"; do
  echo "test.sh: $preset build and tests" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset" -j "$(nproc)"
done
