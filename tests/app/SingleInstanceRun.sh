#!/bin/sh
# One copy of the game holds its data folder: while it runs, a second copy on the same folder,
# headless or in a window (which says so in a dialog), refuses with exit 1, naming the folder,
# and leaves every file there as it was; a copy on another folder runs. Once the first copy
# is killed outright, the folder is usable at once.
# Usage: SingleInstanceRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
here=$(dirname "$0")
. "$here/../scripts/run-support.sh"
. "$here/../scripts/x-server.sh"
data="$work/data"
export SDL_AUDIODRIVER=dummy

"$tarvo" --headless --levels 2 --bot greedy --seed 1 --data-dir "$data" >/dev/null 2>"$work/log" ||
    fail "the first run did not make a profile"

snapshot() { (cd "$data" && ls -lA --time-style=full-iso . && md5sum ./*) 2>&1; }

# The first copy runs until killed.
"$tarvo" --headless --frames 0 --seed 2 --data-dir "$data" 2>"$work/first.log" &
first=$!
watch $first first
wait_for "first frame of the first copy" grep -q "First frame run" "$work/first.log"
snapshot >"$work/before"

"$tarvo" --headless --frames 5 --seed 3 --data-dir "$data" 2>"$work/log"
code=$?
[ "$code" -eq 1 ] || fail "a second headless copy exited $code, expected 1"
grep -q "^\[error\] Tarvo is already running with the data folder $data" "$work/log" ||
    fail "the second headless copy did not say that the game runs on $data"
snapshot | cmp -s - "$work/before" || fail "the second headless copy changed the data folder"

"$tarvo" --headless --frames 5 --seed 3 --data-dir "$work/other" 2>"$work/log" ||
    fail "a copy on another folder did not run"

# In a window the refusal is a dialog too; Return closes it.
start_x_server
SDL_VIDEODRIVER=x11 "$tarvo" --seed 4 --data-dir "$data" >"$work/log" 2>&1 &
second=$!
watch $second second
dialog() {
    xwininfo -root -tree | awk '/"Tarvo is already running"/ { print $1; found = 1; exit }
                                END { exit !found }' >"$work/dialog"
}
wait_for "dialog saying the game is already running" dialog
unwatch $second
# The box may take the key only once it is mapped: pressed until the copy has gone.
gone() {
    xdotool windowfocus "$(cat "$work/dialog")" key Return 2>/dev/null
    ! kill -0 $second 2>/dev/null
}
wait_for "second copy gone after its dialog was answered" gone
wait $second
code=$?
[ "$code" -eq 1 ] || fail "a second copy in a window exited $code, expected 1"
grep -q "Tarvo is already running with the data folder $data" "$work/log" ||
    fail "the second copy in a window did not say so on standard error"
snapshot | cmp -s - "$work/before" || fail "the second copy in a window changed the data folder"

unwatch $first
kill -9 $first
wait $first 2>/dev/null
"$tarvo" --headless --frames 5 --seed 5 --data-dir "$data" 2>"$work/log"
code=$?
[ "$code" -eq 0 ] || fail "after the first copy was killed the folder was still refused ($code)"
echo "ok"
