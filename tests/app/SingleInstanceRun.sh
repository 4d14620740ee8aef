#!/bin/sh
# One copy of the game holds its data folder: while it runs, a second copy on the same folder,
# headless or in a window (which says so in a dialog), refuses with exit 1, naming the folder,
# and leaves every file there as it was; a copy on another folder runs. Once the first copy
# is killed outright, the folder is usable at once.
# Usage: SingleInstanceRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"
data="$work/data"
export SDL_AUDIODRIVER=dummy

"$tarvo" --headless --levels 2 --bot greedy --seed 1 --data-dir "$data" 2>"$work/log" ||
    fail "the first run did not make a profile"

snapshot() { (cd "$data" && ls -lA --time-style=full-iso . && md5sum ./*) 2>&1; }

# The first copy: it runs until killed.
"$tarvo" --headless --frames 0 --seed 2 --data-dir "$data" 2>"$work/first.log" &
first=$!
trap 'kill -9 $first 2>/dev/null; rm -rf "$work"' EXIT
for i in $(seq 600); do
    grep -q "First frame run" "$work/first.log" && break
    kill -0 $first 2>/dev/null || { cat "$work/first.log"; fail "the first copy stopped"; }
    sleep 0.1
done
grep -q "First frame run" "$work/first.log" || fail "the first copy ran no frame in a minute"
snapshot >"$work/before"

"$tarvo" --headless --frames 5 --seed 3 --data-dir "$data" 2>"$work/log"
code=$?
[ "$code" -eq 1 ] || fail "a second headless copy exited $code, expected 1"
grep -q "^\[error\] Tarvo is already running with the data folder $data" "$work/log" ||
    fail "the second headless copy did not say that the game runs on $data"
snapshot | cmp -s - "$work/before" || fail "the second headless copy changed the data folder"

"$tarvo" --headless --frames 5 --seed 3 --data-dir "$work/other" 2>"$work/log" ||
    fail "a copy on another folder did not run"

# In a window the refusal is a dialog too; Return closes it (pressed until the copy has gone,
# since the box may take the key only once it is mapped).
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    SDL_VIDEODRIVER=x11 "$1" --seed 4 --data-dir "$2" >"$3/log" 2>&1 &
    second=$!
    for i in $(seq 600); do
        kill -0 $second 2>/dev/null || break
        box=$(xwininfo -root -tree 2>/dev/null |
              awk '"'"'/"Tarvo is already running"/ { print $1; exit }'"'"')
        if [ -n "$box" ]; then
            echo shown >"$3/dialog"
            xdotool windowfocus "$box" key Return 2>/dev/null
        fi
        sleep 0.1
    done
    kill -9 $second 2>/dev/null
    wait $second
    echo $? >"$3/code"' sh "$tarvo" "$data" "$work"
[ -f "$work/dialog" ] || fail "a second copy in a window showed no dialog"
code=$(cat "$work/code")
[ "$code" -eq 1 ] || fail "a second copy in a window exited $code, expected 1"
grep -q "Tarvo is already running with the data folder $data" "$work/log" ||
    fail "the second copy in a window did not say so on standard error"
snapshot | cmp -s - "$work/before" || fail "the second copy in a window changed the data folder"

kill -9 $first
wait $first 2>/dev/null
"$tarvo" --headless --frames 5 --seed 5 --data-dir "$data" 2>"$work/log"
code=$?
[ "$code" -eq 0 ] || fail "after the first copy was killed the folder was still refused ($code)"
echo "ok"
