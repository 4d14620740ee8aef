#!/bin/sh
# On a real X display the game's window carries the game's title and its 128-pixel icon.
# Usage: WindowIconRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"

xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    SDL_VIDEODRIVER=x11 "$1" --data-dir "$2/data" --seed 1 --frames 3600 >"$2/log" 2>&1 &
    game=$!
    # The window may show before its icon is set: wait for both, up to a minute on a busy machine.
    for i in $(seq 600); do
        xprop -name Tarvo WM_NAME _NET_WM_ICON >"$2/properties" 2>&1 &&
            grep -q "Icon (128 x 128)" "$2/properties" && break
        sleep 0.1
    done
    kill $game
    wait $game
    true' sh "$tarvo" "$work"

grep -q 'WM_NAME(STRING) = "Tarvo"' "$work/properties" ||
    { head -c 400 "$work/properties"; fail "no window titled Tarvo"; }
grep -q 'Icon (128 x 128)' "$work/properties" ||
    { head -c 400 "$work/properties"; fail "the window has no 128 x 128 icon"; }
echo "ok"
