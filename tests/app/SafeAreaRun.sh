#!/bin/sh
# `--safe-area TOP,BOTTOM,LEFT,RIGHT` takes four numbers of points of at least 0; anything else
# is refused before the game starts, and bands that leave nothing of the screen stop the run.
# Usage: SafeAreaRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"

run() {
    "$tarvo" --headless --frames 2 --seed 1 --data-dir "$work/data" --safe-area "$1" \
        >"$work/log" 2>&1
}

run 100,0,0,0 || fail "a notch of 100 points was refused"
for bad in "1,2,3" "1,2,3,4,5" "1,2,,4" "a,0,0,0" "-1,0,0,0" "1e99,0,0,0" "nan,0,0,0" "5x,0,0,0"; do
    run "$bad" && fail "--safe-area $bad was accepted"
    grep -q -- "--safe-area" "$work/log" || fail "no message naming the option for $bad"
done
run 1000,920,0,0
code=$?
[ "$code" -eq 1 ] || fail "exit code $code for bands covering the screen, expected 1"
grep -q '^\[error\] --safe-area leaves nothing' "$work/log" || fail "no error line"
echo "ok"
