# Sourced by the tests that run whole executables: a scratch folder `$work`, removed on exit,
# and `fail`, which says what went wrong and shows the run's log when there is one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/log" ] && cat "$work/log"
    exit 1
}
