#!/bin/sh
# A --levels run's replay plays back headless to the same ends, frame for frame, and leaves the
# player's own data folder alone, and so does its lines unpacked; its first attempts alone play back with --levels, and more
# than it holds fail. A replay whose touches were changed, one recorded with other designer
# data, a damaged one and a FIFO stop with exit code 1 and say why.
# Usage: ReplayRun.sh TARVO_EXECUTABLE (TARVO_ASSETS names the designer data)
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"

"$tarvo" --headless --levels 4 --bot greedy --seed 6 --data-dir "$work/data" \
    --replay-out "$work/replays" >/dev/null 2>"$work/log" || fail "the recorded run failed"
replay="$work/replays/tarvo-6.replay"
[ -s "$replay" ] || fail "no replay written"

mkdir "$work/home"
TARVO_DATA_DIR="$work/home" "$tarvo" --headless --replay "$replay" 2>"$work/log" ||
    fail "the replay did not play back (exit $?)"
grep -q "Replay: 4 attempts ended as recorded" "$work/log" || fail "not every attempt checked"
[ -z "$(ls -A "$work/home")" ] || fail "the replay wrote into the player's data folder"

"$tarvo" --headless --replay "$replay" --levels 2 2>"$work/log" ||
    fail "the first 2 attempts did not play back (exit $?)"
grep -q "Replay: 2 attempts ended as recorded" "$work/log" || fail "not the first 2 attempts checked"
# Asked for more than it holds, it checks those it holds and says the rest were not.
"$tarvo" --headless --replay "$replay" --levels 50 2>"$work/log" &&
    fail "a replay of 4 attempts passed for 50"
grep -q "Replay: 4 attempts ended as recorded" "$work/log" || fail "the 4 attempts were not checked"
grep -q -e "--levels asks for 50 attempts, but the replay holds 4; the other 46 were not checked" \
    "$work/log" || fail "no word of the 46 attempts not checked"

# A run held at one level plays back held there.
"$tarvo" --headless --levels 2 --level 5 --bot oracle --seed 7 --data-dir "$work/held" \
    --replay-out "$work/replays" >/dev/null 2>"$work/log" || fail "the held run failed"
"$tarvo" --headless --replay "$work/replays/tarvo-7.replay" 2>"$work/log" ||
    fail "the held run's replay did not play back (exit $?)"

# The press that the first drags start from, 100 pixels to the left: every turn from it on is
# the same, but the ring stands 100 pixels' worth of turn off what it was.
# Unpacked, as a replay of the format before compression still reads.
gzip -dc "$replay" >"$work/unpacked.replay" || fail "the replay is not in the gzip format"
"$tarvo" --headless --replay "$work/unpacked.replay" 2>"$work/log" ||
    fail "the unpacked replay did not play back (exit $?)"
awk '/"down"/ && ++downs == 2 { sub(/"down",[0-9.e+-]+/, "\"down\",440.0") } { print }' \
    "$work/unpacked.replay" >"$work/changed.replay"
cmp -s "$work/unpacked.replay" "$work/changed.replay" && fail "the test did not change a touch"
"$tarvo" --headless --replay "$work/changed.replay" 2>"$work/log" && fail "a changed replay passed"
grep -q "went otherwise than the recording" "$work/log" || fail "no word of the difference"

cp -r "$TARVO_ASSETS" "$work/assets"
echo >>"$work/assets/GameData.json"
TARVO_ASSETS="$work/assets" "$tarvo" --headless --replay "$replay" 2>"$work/log" &&
    fail "a replay of other designer data played"
grep -q "recorded with other designer data" "$work/log" || fail "no word of the other data"

head -c 40 "$work/unpacked.replay" >"$work/cut.replay"
"$tarvo" --headless --replay "$work/cut.replay" 2>"$work/log" && fail "a cut replay played"
grep -q "cut.replay: line 1" "$work/log" || fail "the cut replay's fault names no line"
head -c 40 "$replay" >"$work/cut.replay"
"$tarvo" --headless --replay "$work/cut.replay" 2>"$work/log" && fail "a cut compressed replay played"
grep -q "cut.replay" "$work/log" || fail "the cut compressed replay's fault names no file"

# A FIFO in the replay's place is refused at once, not waited on.
mkfifo "$work/fifo.replay"
"$tarvo" --headless --replay "$work/fifo.replay" 2>"$work/log" &
pid=$!
waited=0
while kill -0 "$pid" 2>/dev/null; do
    [ "$waited" -lt 200 ] || { kill -KILL "$pid"; fail "still waiting on a FIFO 10 s later"; }
    sleep 0.05
    waited=$((waited + 1))
done
wait "$pid" && fail "a FIFO played as a replay"
grep -q "cannot read the replay $work/fifo.replay: .*not a regular file" "$work/log" ||
    fail "no word of the FIFO"
echo "ok"
