#!/bin/sh
# Plays one flow of the game in a real window on an X server of its own (Xvfb) and checks what it
# showed.
# Usage: RunFlow.sh FLOW TARVO PICTURE_CHECK ARTEFACTS
# The flow file's lines, in order:
#   run OPTION...           the game, with a data folder kept through the flow, seed 1 and a
#                           fixed frame time besides; @NAME is the file NAME beside the flow
#   run-managed OPTION...   the same under a window manager (evilwm), as a desktop has, which
#                           fullscreen windows need
#   run-real OPTION...      the same at the machine's own frame times, without the fixed one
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

. "$here/../../scripts/x-server.sh"
start_x_server

# A window manager holds the root window's substructure redirect, which one client at a time may
# have; the server lets go of it some time after the manager has exited.
root_redirected() {
    xwininfo -root -events >"$work/root-events" &&
        sed -n '/Someone wants/,/Do not propagate/p' "$work/root-events" |
        grep -q SubstructureRedirect
}
root_free() { xwininfo -root -events >"$work/root-events" && ! root_redirected; }
# A running manager's sign (EWMH): the root names a window of the manager's that names itself.
manager_running() {
    own=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*window id # //p')
    [ -n "$own" ] && xprop -id "$own" _NET_SUPPORTING_WM_CHECK | grep -q "# $own\$" &&
        root_redirected
}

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
    run | run-managed | run-real)
        runs=$((runs + 1))
        manager=
        step="--dt 0.0166667"
        [ "$verb" = run-real ] && step=
        if [ "$verb" = run-managed ]; then
            # Its default font comes in font packages that may be missing; `fixed` is built
            # into the server.
            evilwm -fn fixed >"$work/evilwm.log" 2>&1 &
            manager=$!
            watch $manager evilwm
            wait_for "window manager" manager_running
        fi
        SDL_VIDEODRIVER=x11 TARVO_SCREENSHOT_DIR="$shots" "$tarvo" --data-dir "$work/data" \
            --seed 1 $step "$@" </dev/null >"$work/log" 2>&1
        code=$?
        if [ -n "$manager" ]; then
            # Gone during the run, it leaves the run's fullscreen and focus unexplained.
            check_watched "the end of the run"
            unwatch $manager
            kill $manager
            wait $manager
            # Otherwise the next window or manager could still meet the dead one's hold.
            wait_for "release of the root window by the window manager" root_free
            cp "$work/evilwm.log" "$shots/run$runs-evilwm.log"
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
