#!/bin/sh
# A `--levels` run whose profile saves fail (the data folder is a file) logs each failure at
# error level and exits 1; the same run with a usable folder exits 0.
# Usage: FailedSavesRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"

echo "not a folder" >"$work/data"
"$tarvo" --headless --levels 2 --bot idle --seed 3 --data-dir "$work/data" 2>"$work/log"
code=$?
[ "$code" -eq 1 ] || fail "exit code $code with every save failing, expected 1"
[ "$(grep -c '^\[error\].*cannot save the profile' "$work/log")" -eq 2 ] ||
    fail "not one error line for each of the two failed saves"
grep -q '^\[error\] 2 profile saves failed' "$work/log" || fail "no closing error line"

rm "$work/data"
"$tarvo" --headless --levels 2 --bot idle --seed 3 --data-dir "$work/data" 2>"$work/log"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code with a usable data folder, expected 0"
grep -q '^\[error\]' "$work/log" && fail "an error line with a usable data folder"
echo "ok"
