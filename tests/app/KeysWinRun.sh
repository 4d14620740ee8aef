#!/bin/sh
# A level won by keys alone in a window (offscreen): the left arrow starts level 1 and the
# greedy bot plays it with the arrow keys through SDL's queue. The window's replay holds the
# keys and no touch, and plays back headless to the same win.
# Usage: KeysWinRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
here=$(dirname "$0")
. "$here/../scripts/run-support.sh"

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tarvo" --data-dir "$work/data" --seed 1 \
    --dt 0.0166667 --window-width 270 --window-height 480 --bot greedy --bot-keys \
    --input-script "$here/keys-win.script" >"$work/log" 2>&1 || fail "the window run exited $?"
replay=$work/data/replays/session-1.replay
[ -f "$replay" ] || fail "no window replay"
gzip -dc "$replay" >"$work/replay.lines" || fail "the replay is not in the gzip format"
grep -q '"key":\["Left","down"\]' "$work/replay.lines" || fail "no left arrow in the replay"
grep -q '"key":\["Right","down"\]' "$work/replay.lines" || fail "no right arrow in the replay"
grep -q '"touch"' "$work/replay.lines" && fail "the replay holds touches"
grep -q '"attempt":1,.*"won":true' "$work/replay.lines" || fail "level 1 not won"
"$tarvo" --headless --replay "$replay" >"$work/log" 2>&1 || fail "the replay exited $?"
grep -q 'Replay: 1 attempts ended as recorded' "$work/log" || fail "the replay did not end so"
echo "ok"
