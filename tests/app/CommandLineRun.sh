#!/bin/sh
# The command line as a player meets it: a bad option or value exits 2 with a message that says
# what is wrong with it; --help and --version exit 0; a missing asset folder is named in full,
# with TARVO_ASSETS blamed only when it is set; a window without a display is refused.
# Usage: CommandLineRun.sh TARVO_EXECUTABLE (TARVO_ASSETS names the designer data)
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"
assets=$TARVO_ASSETS

# Each case: the options, then the words the message must hold.
while IFS='|' read -r options words; do
    [ -z "$options" ] && continue
    # shellcheck disable=SC2086
    "$tarvo" --headless --data-dir "$work/data" $options </dev/null >"$work/log" 2>&1
    code=$?
    [ "$code" -eq 2 ] || fail "$options: exit code $code, expected 2"
    grep -qF -- "$words" "$work/log" || fail "$options: no message holding \"$words\""
    grep -q "[0-9]\{30\}" "$work/log" && fail "$options: a bound of thirty digits or more"
done <<'CASES'
--frames -1|--frames: '-1' is below 0
--frames abc|--frames: 'abc' is not a whole number
--frames 1.5|'1.5' is not a whole number
--frames 99999999999999999999|is out of range
--levels 0|--levels: '0' is below 1
--dt abc|--dt: 'abc' is not a number
--dt 5|'5' is not between 0.0001 and 1
--continue-rate nan|'nan' is not a number
--window-width 10|'10' is not between 64 and 8192
--bot nobody|--bot
--no-such-option|--no-such-option
CASES

"$tarvo" --help >"$work/help" 2>&1 || fail "--help exited $?"
grep -q "an r" "$work/help" && fail "--help says: $(grep "an r" "$work/help")"
grep -q "whether a rewarded video is ready" "$work/help" || fail "--help: no rewarded video line"
"$tarvo" --version >/dev/null || fail "--version exited $?"

# A copy of the executable away from any asset folder.
mkdir "$work/elsewhere" && cp "$tarvo" "$work/elsewhere/tarvo"
(cd "$work/elsewhere" && env -u TARVO_ASSETS ./tarvo --headless --frames 1 \
    --data-dir "$work/data" >"$work/log" 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "no asset folder: exit code $code, expected 1"
grep -qF "the asset folder $work/elsewhere/assets is missing" "$work/log" ||
    fail "no asset folder: its full path is not named"
grep -q "TARVO_ASSETS names" "$work/log" && fail "no asset folder: TARVO_ASSETS blamed, unset"
TARVO_ASSETS="$work/none" "$tarvo" --headless --frames 1 --data-dir "$work/data" \
    >"$work/log" 2>&1 && fail "a missing TARVO_ASSETS folder ran"
grep -qF "the asset folder $work/none is missing (TARVO_ASSETS names it)" "$work/log" ||
    fail "a missing TARVO_ASSETS folder is not named as such"

# No display: the window is refused, saying why, unless the offscreen driver is asked for.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TARVO_ASSETS="$assets" "$tarvo" \
    --frames 3 --data-dir "$work/data" >"$work/log" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "no display: exit code $code, expected 1"
grep -q "no display was found" "$work/log" || fail "no display: not said"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen TARVO_ASSETS="$assets" "$tarvo" \
    --frames 3 --data-dir "$work/data" >"$work/log" 2>&1 || fail "the offscreen driver, asked for, failed"
echo "ok"
