#!/bin/sh
# A damaged input script stops the game before anything runs: exit code 2 and one error naming
# the file and the line; a missing script and a FIFO in its place stop it the same way, at once.
# A wait that runs out fails the run (exit code 1), naming its line.
# Usage: InputScriptErrorsRun.sh TARVO
set -u
tarvo=$1
. "$(dirname "$0")/../../scripts/run-support.sh"
failed=0

# Each case: the damaged line (after a sound first line), then the words its error must hold.
while IFS='|' read -r line words; do
    printf '10 tap 0.5 0.5\n%s\n20 quit\n' "$line" >"$work/input.script"
    "$tarvo" --data-dir "$work/data" --seed 1 --frames 30 --input-script "$work/input.script" \
        </dev/null >"$work/log" 2>&1
    code=$?
    if [ $code -ne 2 ] || ! grep -qF "input script $work/input.script line 2: $words" "$work/log" ||
        grep -q "Window \|First frame" "$work/log"; then
        echo "FAIL: '$line' exited with $code:"
        cat "$work/log"
        failed=1
    fi
done <<'CASES'
tap 0.5 0.5|'tap' is not a frame
0 tap 0.5 0.5|'0' is not a frame
+x tap 0.5 0.5|'+x' is not a frame
-3 quit|'-3' is not a frame
5 quit|frame 5 comes before the frame 10
15|a frame without a step
15 jump|'jump' is not a step
15 tap 0.5|'tap' takes a point
15 down 0.5 1.5|'0.5 1.5' is not a point
15 move 0.5 nan|'0.5 nan' is not a point
15 key NoSuchKey|'NoSuchKey' names no key
15 key|'key' takes a key's name
15 shot|'shot' takes a PNG file's name
15 bot maybe|'bot' takes on or off, not 'maybe'
15 quit now|'quit' takes nothing more
15 wait 0 active Canvas|'0' is not a number of frames
15 wait 99999999999999999999 active Canvas|'99999999999999999999' is not a number of frames
15 wait 10 shown Canvas|'wait' waits for active or inactive, not 'shown'
15 wait 10 active|'wait' takes FRAMES active|inactive PATH
CASES

"$tarvo" --data-dir "$work/data" --input-script "$work/missing.script" </dev/null >"$work/log" 2>&1
code=$?
if [ $code -ne 2 ] || ! grep -qF "cannot read the input script $work/missing.script" "$work/log"; then
    echo "FAIL: a missing script exited with $code:"
    cat "$work/log"
    failed=1
fi
# A FIFO in the script's place is refused at once, not waited on.
mkfifo "$work/fifo.script"
"$tarvo" --data-dir "$work/data" --input-script "$work/fifo.script" </dev/null >"$work/log" 2>&1 &
pid=$!
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 200 ]; do
    sleep 0.05
    waited=$((waited + 1))
done
kill -KILL "$pid" 2>/dev/null
wait "$pid"
code=$?
if [ $code -ne 2 ] || ! grep -qF "cannot read the input script $work/fifo.script: " "$work/log"; then
    echo "FAIL: a FIFO as the script exited with $code:"
    cat "$work/log"
    failed=1
fi
printf '1 wait 30 active Canvas/NoSuchThing\n+1 quit\n' >"$work/input.script"
SDL_VIDEODRIVER=offscreen "$tarvo" --data-dir "$work/data" --seed 1 --dt 0.0166667 \
    --input-script "$work/input.script" </dev/null >"$work/log" 2>&1
code=$?
if [ $code -ne 1 ] || ! grep -qF "[error] input script $work/input.script line 1: Canvas/NoSuchThing was not shown within 30 frames" "$work/log"; then
    echo "FAIL: a wait that ran out exited with $code:"
    cat "$work/log"
    failed=1
fi
[ $failed -eq 0 ] && echo "ok"
exit $failed
