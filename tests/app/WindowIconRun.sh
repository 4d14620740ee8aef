#!/bin/sh
# On a real X display the game's window carries the game's title and its 128-pixel icon.
# Usage: WindowIconRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
here=$(dirname "$0")
. "$here/../scripts/run-support.sh"
. "$here/../scripts/x-server.sh"
start_x_server

SDL_VIDEODRIVER=x11 "$tarvo" --data-dir "$work/data" --seed 1 >"$work/tarvo.log" 2>&1 &
game=$!
watch $game tarvo
# The window may show before its icon is set: wait for both. The log keeps what xprop last said,
# less the icons' pictures.
titled_with_icon() {
    xprop -name Tarvo WM_NAME _NET_WM_ICON >"$work/properties" 2>&1
    grep -e "$(printf '^[^\t]')" -e 'Icon (' "$work/properties" >"$work/log"
    grep -q 'WM_NAME(STRING) = "Tarvo"' "$work/properties" &&
        grep -q 'Icon (128 x 128)' "$work/properties"
}
wait_for "window titled Tarvo with a 128 x 128 icon" titled_with_icon
unwatch $game
kill $game
wait $game
echo "ok"
