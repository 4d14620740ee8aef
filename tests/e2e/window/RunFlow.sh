#!/bin/sh
# Plays one flow of the game in a real window on an X server of its own (Xvfb) and checks what it
# showed.
# Usage: RunFlow.sh FLOW TARVO PICTURE_CHECK ARTEFACTS
# The flow file's lines, in order:
#   run OPTION...           the game, with a data folder kept through the flow, seed 1 and a
#                           fixed frame time besides; @NAME is the file NAME beside the flow
#   run-managed OPTION...   the same under a window manager (evilwm), as a desktop has, which
#                           fullscreen windows need
#   check PICTURE CHECK...  e2e_picture_check on a picture the runs saved
#   holds FILE TEXT...      the data folder's FILE holds TEXT
# The pictures and each run's log stay in ARTEFACTS/FLOW (or $TARVO_SCREENSHOT_DIR/FLOW).
set -u
set -f
flow=$1 tarvo=$2 check=$3
name=$(basename "$flow" .flow)
here=$(dirname "$flow")
shots=${TARVO_SCREENSHOT_DIR:-$4}/$name
. "$here/../../scripts/run-support.sh"
rm -rf "$shots"
mkdir -p "$shots" "$work/data"

# Up to a minute for `COMMAND...` to succeed, else the flow fails saying it waited for WHAT.
wait_for() {
    what=$1
    shift
    for i in $(seq 600); do
        "$@" >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "no $what after a minute"
}

# One X server for the flow, on a display number it picks itself: no race with the other
# flows' servers for a free number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
trap 'kill $server; rm -rf "$work"' EXIT
wait_for "X server" test -s "$work/display"
DISPLAY=:$(cat "$work/display")
export DISPLAY

runs=0

number=0
while IFS= read -r line; do
    number=$((number + 1))
    set -- $(printf '%s\n' "$line" | sed "s| @| $here/|g")
    [ $# -eq 0 ] && continue
    verb=$1
    shift
    case $verb in
    '#'*) ;;
    run | run-managed)
        runs=$((runs + 1))
        manager=
        if [ "$verb" = run-managed ]; then
            evilwm >/dev/null 2>&1 &
            manager=$!
            wait_for "window manager" sh -c \
                'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
        fi
        SDL_VIDEODRIVER=x11 TARVO_SCREENSHOT_DIR="$shots" "$tarvo" --data-dir "$work/data" \
            --seed 1 --dt 0.0166667 "$@" </dev/null >"$work/log" 2>&1
        code=$?
        if [ -n "$manager" ]; then
            kill $manager
            wait $manager
            # The next manager's sign that it runs, not this one's.
            xprop -root -remove _NET_SUPPORTING_WM_CHECK
        fi
        cp "$work/log" "$shots/run$runs.log"
        [ $code -eq 0 ] || fail "$flow line $number: the game exited with $code"
        ;;
    check)
        picture=$1
        shift
        "$check" "$shots/$picture" "$@" </dev/null ||
            fail "$flow line $number: $picture is not as expected (it is in $shots)"
        ;;
    holds)
        file=$1
        shift
        grep -qF -- "$*" "$work/data/$file" || fail "$flow line $number: $file does not hold $*"
        ;;
    *)
        fail "$flow line $number: '$verb' is not a step of a flow"
        ;;
    esac
done <"$flow"
echo "ok: $runs runs, pictures in $shots"
