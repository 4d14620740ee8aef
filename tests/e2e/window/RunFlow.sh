#!/bin/sh
# Plays one flow of the game in a real window under Xvfb and checks what it showed.
# Usage: RunFlow.sh FLOW TARVO PICTURE_CHECK ARTEFACTS
# The flow file's lines, in order:
#   run OPTION...           the game, with a data folder kept through the flow, seed 1 and a
#                           fixed frame time besides; @NAME is the file NAME beside the flow
#   check PICTURE CHECK...  e2e_picture_check on a picture the runs saved
#   holds FILE TEXT         the data folder's FILE holds TEXT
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

runs=0

number=0
while IFS= read -r line; do
    number=$((number + 1))
    set -- $(printf '%s\n' "$line" | sed "s|@|$here/|g")
    [ $# -eq 0 ] && continue
    verb=$1
    shift
    case $verb in
    '#'*) ;;
    run)
        runs=$((runs + 1))
        xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_VIDEODRIVER=x11 \
            TARVO_SCREENSHOT_DIR="$shots" "$tarvo" --data-dir "$work/data" --seed 1 \
            --dt 0.0166667 "$@" </dev/null >"$work/log" 2>&1
        code=$?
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
        grep -qF "$2" "$work/data/$1" || fail "$flow line $number: $1 does not hold $2"
        ;;
    *)
        fail "$flow line $number: '$verb' is not a step of a flow"
        ;;
    esac
done <"$flow"
echo "ok: $runs runs, pictures in $shots"
