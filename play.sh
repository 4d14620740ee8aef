#!/usr/bin/env bash
# Installs what the game needs, builds it (the play preset: release, without the tests) and
# starts it with the given options. With --web: builds the browser version (build/web/site)
# and serves it on 127.0.0.1, printing the address to open (port: TARVO_WEB_PORT, 8080).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = --web ]; then
  scripts/build-web.sh
  port="${TARVO_WEB_PORT:-8080}"
  echo "play.sh: Tarvo in the browser at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
scripts/install-deps.sh
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"
exec build/play/app/tarvo "$@"
