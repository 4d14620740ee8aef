#!/bin/sh
# A --levels run with a bot is repeatable: the same seed and options give byte-identical
# reports, tables and profiles. The report has a line per attempt, and the profile the run
# leaves holds level 1 + the wins, as the next run reads it.
# Usage: BotLevelsRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"

for bot in greedy:12 oracle:3; do
    name=${bot%:*}
    attempts=${bot#*:}
    for run in a b; do
        "$tarvo" --headless --levels "$attempts" --bot "$name" --seed 4 --continue-rate 0.5 \
            --data-dir "$work/$name-$run" --report "$work/$name-$run.jsonl" \
            >"$work/$name-$run.table" 2>"$work/$name-$run.log" ||
            { cat "$work/$name-$run.log"; fail "$name run $run exited with $?"; }
    done
    cmp -s "$work/$name-a.jsonl" "$work/$name-b.jsonl" || fail "$name: the reports differ"
    cmp -s "$work/$name-a.table" "$work/$name-b.table" || fail "$name: the tables differ"
    cmp -s "$work/$name-a/user.dat" "$work/$name-b/user.dat" || fail "$name: the profiles differ"
    lines=$(wc -l <"$work/$name-a.jsonl")
    [ "$lines" -eq "$attempts" ] || fail "$name: $lines report lines for $attempts attempts"
    wins=$(grep -c '"won":true' "$work/$name-a.jsonl")
    "$tarvo" --headless --levels 1 --seed 1 --data-dir "$work/$name-a" \
        --report "$work/$name-next.jsonl" >/dev/null 2>&1 || fail "$name: the next run failed"
    grep -q "\"level\":$((1 + wins))," "$work/$name-next.jsonl" ||
        fail "$name: $wins wins, but the next run plays $(cut -c1-40 "$work/$name-next.jsonl")"
done
echo "ok"
