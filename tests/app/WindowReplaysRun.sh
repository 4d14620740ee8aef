#!/bin/sh
# The windowed game keeps a replay of each run under its data folder's "replays", the newest
# five. A bot's attempts in real time, with frames that the machine held up, play back headless
# and in a window to the same ends, and without their frame times do not; an attempt paused
# with a key and by the window losing focus plays back too, and not without them. A replay
# that cannot be kept is said once and the game plays on.
# Usage: WindowReplaysRun.sh TARVO_EXECUTABLE (TARVO_ASSETS names the designer data)
set -u
tarvo=$1
here=$(dirname "$0")
. "$here/../scripts/run-support.sh"
. "$here/../scripts/x-server.sh"
start_x_server

# A greedy bot slow enough to lose a level in a few seconds, held up now and then once it plays.
"$tarvo" --data-dir "$work/data" --seed 3 --bot greedy --max-deg-per-s 5 --reaction-ms 1500 \
    --continue-rate 0 --frames 1600 >/dev/null 2>"$work/recorded.log" &
game=$!
watch $game recorded
wait_for "first frame of the recorded run" grep -q "First frame shown" "$work/recorded.log"
unwatch $game
for pause in 3 2 4; do
    sleep $pause
    kill -STOP $game && sleep 0.3 && kill -CONT $game
done
wait $game || { cp "$work/recorded.log" "$work/log"; fail "the recorded run failed"; }
cp "$work/data/replays/session-1.replay" "$work/played.replay"
for seed in 4 5 6 7 8; do
    "$tarvo" --data-dir "$work/data" --seed $seed --frames 10 >"$work/log" 2>&1 ||
        fail "run $seed failed"
done
"$tarvo" --replay "$work/played.replay" >/dev/null 2>"$work/window-replay.log" ||
    { cp "$work/window-replay.log" "$work/log"; fail "the window did not play the replay back"; }
printf "30 tap 0.5 0.5\n+90 key P\n+30 tap 0.5 0.7\n+60 focus-lost\n+30 focus-gained\n+30 tap 0.5 0.7\n" \
    >"$work/pauses.script"
"$tarvo" --data-dir "$work/paused" --seed 3 --bot greedy --max-deg-per-s 20 --continue-rate 0 \
    --input-script "$work/pauses.script" --frames 700 >"$work/log" 2>&1 ||
    fail "the paused run failed"
mkdir "$work/broken" && : >"$work/broken/replays"
"$tarvo" --data-dir "$work/broken" --seed 9 --frames 10 >/dev/null 2>"$work/broken.log" ||
    { cp "$work/broken.log" "$work/log"; fail "a replay that cannot be kept stopped the game"; }

kept=$(cd "$work/data/replays" && ls | tr '\n' ' ')
[ "$kept" = "session-2.replay session-3.replay session-4.replay session-5.replay session-6.replay " ] ||
    fail "the replays kept are: $kept"

for kept in "$work/data/replays"/*; do
    "$tarvo" --headless --replay "$kept" 2>"$work/log" || fail "$(basename "$kept") did not play back"
    grep -q "played on to frame 10," "$work/log" || fail "$(basename "$kept") did not play its 10 frames"
done

replay="$work/played.replay"
gzip -dc "$replay" | grep -q '"dt":0\.[1-9]' || fail "no frame held up in the recording"
"$tarvo" --headless --replay "$replay" 2>"$work/log" || fail "the replay did not play back headless"
attempts=$(sed -n 's/.*Replay: \([0-9]*\) attempts ended as recorded.*/\1/p' "$work/log")
[ "${attempts:-0}" -ge 2 ] || fail "only ${attempts:-no} attempts played back"
cp "$work/window-replay.log" "$work/log"
grep -q "Replay: $attempts attempts ended as recorded" "$work/log" ||
    fail "the window did not play back the $attempts attempts"

gzip -dc "$replay" | grep -v '"dt"' >"$work/steady.replay"
"$tarvo" --headless --replay "$work/steady.replay" 2>"$work/log" &&
    fail "the replay played back the same without its frame times"
grep -q "went otherwise than the recording" "$work/log" || fail "no word of the difference"

paused="$work/paused/replays/session-1.replay"
gzip -dc "$paused" >"$work/paused.lines"
grep -q '"key":\["P","down"\]' "$work/paused.lines" && grep -q '"paused":true' "$work/paused.lines" ||
    fail "the key and the lost focus are not in the recording"
"$tarvo" --headless --replay "$paused" 2>"$work/log" || fail "the paused attempt did not play back"
grep -q "Replay: 1 attempts ended as recorded" "$work/log" || fail "the paused attempt was not checked"
grep -v '"key"\|"paused"' "$work/paused.lines" >"$work/unpaused.replay"
"$tarvo" --headless --replay "$work/unpaused.replay" 2>"$work/log" &&
    fail "the replay played back the same without its pauses"

cp "$work/broken.log" "$work/log"
[ "$(grep -c "No replay of this run is kept" "$work/log")" -eq 1 ] ||
    fail "a replay that cannot be kept is not said once"
echo "ok"
