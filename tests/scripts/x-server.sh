# Sourced after run-support.sh by the tests that open real windows.
#   start_x_server        an X server of the test's own (Xvfb), on a display number it picks
#                         itself, so no other test's server can race it for a free one; exports
#                         DISPLAY. It never resets: one that does when its last client leaves
#                         can refuse the next one meanwhile, as between two runs of the game
#   watch PID NAME        NAME's process, its output in $work/NAME.log: while watched, its exit
#                         fails the test at once with what it said; `unwatch PID` before the
#                         test ends it itself
#   wait_for WHAT CMD...  until CMD succeeds; a minute at most, as a bound on a broken run
# The processes started here end with the test.
started=
watched=
trap 'kill $started 2>/dev/null; rm -rf "$work"' EXIT

watch() {
    started="$started $1"
    watched="$watched $1:$2"
}

unwatch() {
    watched=$(for entry in $watched; do [ "${entry%%:*}" = "$1" ] || printf ' %s' "$entry"; done)
    started=$(for pid in $started; do [ "$pid" = "$1" ] || printf ' %s' "$pid"; done)
}

# A watched process that is gone will not do what is awaited of it.
check_watched() {
    for entry in $watched; do
        kill -0 "${entry%%:*}" 2>/dev/null && continue
        wait "${entry%%:*}"
        code=$?
        cp "$work/${entry#*:}.log" "$work/log" 2>/dev/null
        fail "${entry#*:} exited with code $code, awaiting $1; it said:"
    done
}

wait_for() {
    what=$1
    shift
    deadline=$(($(date +%s) + 60))
    until "$@" >/dev/null 2>&1; do
        check_watched "$what"
        [ "$(date +%s)" -lt "$deadline" ] || fail "no $what after a minute"
        sleep 0.1
    done
}

start_x_server() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/Xvfb.log" 2>&1 &
    watch $! Xvfb
    wait_for "X server" test -s "$work/display"
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}
