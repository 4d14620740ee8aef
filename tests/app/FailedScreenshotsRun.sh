#!/bin/sh
# A screenshot that cannot be written, asked for by --screenshot or by an input script's `shot`,
# on a full disk (/dev/full) or in a folder's place, logs an error naming the file and the cause
# and fails the run (exit 1); the same picture written where it can be exits 0 with a PNG.
# Usage: FailedScreenshotsRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0

# Runs the game with the given options.
run() {
    "$tarvo" --data-dir "$work/data" --seed 1 "$@" </dev/null >"$work/log" 2>&1
    code=$?
}
# check CODE PATH [WHY]: the run's exit code, and either the error line ending in WHY or, with
# none, the line saying the picture was saved.
check() {
    ok=1
    [ "$code" -eq "$1" ] || ok=0
    if [ $# -eq 3 ]; then
        grep -qxF "[error] Screenshot not saved: image file '$2' cannot be $3" "$work/log" || ok=0
        grep -qF "saved to $2" "$work/log" && ok=0
    else
        grep -qF "saved to $2" "$work/log" || ok=0
    fi
    if [ $ok -eq 0 ]; then
        echo "FAIL: a shot to $2 exited with $code, expected $1:"
        cat "$work/log"
        failed=1
    fi
}

# A script's pictures are named *.png: the full disk is reached through a link.
ln -s /dev/full "$work/full.png"
mkdir "$work/folder.png"
for target in "/dev/full|written: No space left on device" \
    "$work/full.png|written: No space left on device" "$work/folder.png|created: Is a directory"; do
    path=${target%%|*}
    why=${target#*|}
    run --screenshot "$path" --screenshot-frame 10
    check 1 "$path" "$why"
    [ "$path" = /dev/full ] && continue
    printf '10 shot %s\n+1 quit\n' "$path" >"$work/input.script"
    run --input-script "$work/input.script"
    check 1 "$path" "$why"
done
[ -L "$work/full.png" ] && [ -d "$work/folder.png" ] ||
    { echo "FAIL: what stood in the pictures' place was removed"; failed=1; }

run --screenshot "$work/frame.png" --screenshot-frame 10
check 0 "$work/frame.png"
printf '10 shot %s\n+1 quit\n' "$work/shot.png" >"$work/input.script"
run --input-script "$work/input.script"
check 0 "$work/shot.png"
for png in frame.png shot.png; do
    [ "$(head -c 8 "$work/$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        { echo "FAIL: $png is no PNG"; failed=1; }
done
[ $failed -eq 0 ] && echo "ok"
exit $failed
