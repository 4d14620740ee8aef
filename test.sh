#!/usr/bin/env bash
# Builds and runs every test: the suite in the debug build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (asan preset), and each fuzz target for a
# short run (fuzz preset, clang), and then the browser build's tests: the site built
# (scripts/build-web.sh) and played in Debian's headless chromium (tests/web, playwright-core
# from npm). Options run only the stages named:
#   ./test.sh --debug --sanitize --fuzz --web
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")"

presets=()
web=0
for arg in "$@"; do
  case "$arg" in
    --debug) presets+=(debug) ;;
    --sanitize) presets+=(asan) ;;
    --fuzz) presets+=(fuzz) ;;
    --web) web=1 ;;
    *) echo "usage: $0 [--debug] [--sanitize] [--fuzz] [--web]" >&2; exit 2 ;;
  esac
done
if [ ${#presets[@]} -eq 0 ] && [ $web -eq 0 ]; then
  presets=(debug asan fuzz)
  web=1
fi

scripts/install-deps.sh --test
for preset in "${presets[@]}"; do
  echo "test.sh: $preset build and tests" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset" -j "$(nproc)"
done
if [ $web -eq 1 ]; then
  echo "test.sh: web build and browser tests" >&2
  scripts/build-web.sh
  # The desktop game records the replay the page plays back; its picture checker reads the
  # page's screenshots.
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j "$(nproc)" --target tarvo e2e_picture_check
  (cd tools/webdriver && npm ci --no-audit --no-fund --loglevel=error)
  node --test tests/web/*.test.mjs
fi
