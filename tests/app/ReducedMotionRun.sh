#!/bin/sh
# Reduced motion follows the desktop's animations setting (GSettings, here through its key-file
# backend) unless the preferences or the command line choose; a desktop without the schema
# leaves motion as it is.
# Usage: ReducedMotionRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"
# A data folder with the fonts and no GSettings schemas: a desktop without GNOME's.
mkdir -p "$work/config/glib-2.0/settings" "$work/no-schemas"
ln -s /usr/share/fonts "$work/no-schemas/fonts"

# run EXPECTED ANIMATIONS [OPTION...]: ANIMATIONS true, false, or none (no schema at all).
run() {
    expected=$1 animations=$2
    shift 2
    # Without the schema the key file says false, which only a reader past the schema sees.
    printf '[org/gnome/desktop/interface]\nenable-animations=%s\n' \
        "$([ "$animations" = none ] && echo false || echo "$animations")" \
        >"$work/config/glib-2.0/settings/keyfile"
    if [ "$animations" = none ]; then
        set -- env XDG_DATA_DIRS="$work/no-schemas" "$tarvo" "$@"
    else
        set -- "$tarvo" "$@"
    fi
    GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/config" "$@" --headless --frames 2 \
        --seed 1 --data-dir "$work/data" >"$work/log" 2>&1 || fail "exit code $? ($*)"
    grep -q "^\[info\] Reduced motion $expected" "$work/log" ||
        fail "not '$expected' with animations $animations ($*)"
}

run "on (the choice: system)" false
run "off (the choice: system)" true
run "off (the choice: system)" none
run "off (the choice: off)" false --reduced-motion off
run "on (the choice: on)" true --reduced-motion on
printf '{ "reducedMotion": 1 }\n' >"$work/data/prefs.json"
run "on (the choice: on)" true
run "off (the choice: off)" true --reduced-motion off
printf '{ "reducedMotion": 0 }\n' >"$work/data/prefs.json"
run "off (the choice: off)" false
"$tarvo" --headless --frames 1 --reduced-motion sometimes >"$work/log" 2>&1 &&
    fail "--reduced-motion sometimes was accepted"
echo "ok"
