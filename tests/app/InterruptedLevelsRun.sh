#!/bin/sh
# A `--levels` run stops soon after SIGTERM or SIGINT and exits with 128 + the signal's number.
# Usage: InterruptedLevelsRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"

for entry in TERM:15 INT:2; do
    signal=${entry%:*}
    rm -rf "$work/data"
    : >"$work/log"
    "$tarvo" --headless --levels 1000000 --bot idle --seed 3 --data-dir "$work/data" \
        2>"$work/log" &
    pid=$!
    waited=0
    until grep -q "Attempt 1/" "$work/log"; do
        kill -0 "$pid" 2>/dev/null || fail "SIG$signal: the run ended before its first attempt"
        [ "$waited" -lt 600 ] || { kill -KILL "$pid"; fail "SIG$signal: no attempt within 30 s"; }
        sleep 0.05
        waited=$((waited + 1))
    done
    kill "-$signal" "$pid"
    waited=0
    while kill -0 "$pid" 2>/dev/null; do
        [ "$waited" -lt 200 ] || { kill -KILL "$pid"; fail "SIG$signal: still running 10 s later"; }
        sleep 0.05
        waited=$((waited + 1))
    done
    wait "$pid"
    code=$?
    expected=$((128 + ${entry#*:}))
    [ "$code" -eq "$expected" ] || fail "SIG$signal: exit code $code, expected $expected"
    grep -q "Interrupted in attempt" "$work/log" || fail "SIG$signal: no line says where it stopped"
done
echo "ok"
