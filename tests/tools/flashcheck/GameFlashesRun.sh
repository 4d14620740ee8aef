#!/bin/sh
# The game's own flows, every frame of them written offscreen at 540 x 960 and put through the
# flash check: deaths, the restart panel, scene changes, shock-waves, a win's burst and banner.
# Usage: GameFlashesRun.sh TARVO FLASHCHECK [TARVO_OPTION...]
set -u
tarvo=$1 flashcheck=$2
shift 2
here=$(dirname "$0")
. "$here/../../scripts/run-support.sh"

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tarvo" --data-dir "$work/data" --seed 1 \
    --dt 0.0166667 --window-width 540 --window-height 960 --bot oracle \
    --input-script "$here/flows.script" --frames-dir "$work/frames" "$@" >"$work/log" 2>&1 ||
    fail "the game's run exited $?"
frames=$(ls "$work/frames" | wc -l)
[ "$frames" -gt 1500 ] || fail "only $frames frames written"
"$flashcheck" "$work/frames" >"$work/report" 2>&1
status=$?
cat "$work/report"
[ $status -eq 0 ] || fail "flashcheck exited $status"
echo "ok: $frames frames"
