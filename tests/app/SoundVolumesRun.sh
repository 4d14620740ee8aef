#!/bin/sh
# The music and effects volumes kept in the preferences scale what the game's mix holds: a
# level attempt's mix (music, breaks, the death) written by --audio-out at each pair of volumes.
# Half the music volume halves its level, no effects leaves the music alone, both at 0 is
# silence, and a kept value beyond 100 counts as 100.
# Usage: SoundVolumesRun.sh TARVO_EXECUTABLE
set -u
tarvo=$1
. "$(dirname "$0")/../scripts/run-support.sh"

# rms NAME PREFS: the root mean square of the run's 16-bit samples.
rms() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
    [ -n "$2" ] && printf '%s\n' "$2" >"$work/data/prefs.json"
    "$tarvo" --headless --levels 1 --seed 1 --data-dir "$work/data" --audio-out "$work/$1.wav" \
        >"$work/log" 2>&1 || fail "exit code $? with $2"
    python3 -c '
import array, math, sys, wave
with wave.open(sys.argv[1]) as w:
    samples = array.array("h", w.readframes(w.getnframes()))
print(math.sqrt(sum(s * s for s in samples) / max(1, len(samples))))' "$work/$1.wav"
}
# ratio A B LOW HIGH: A / B lies between LOW and HIGH.
within() {
    python3 -c 'import sys; a, b, lo, hi = map(float, sys.argv[1:]); sys.exit(not (b > 0 and lo <= a / b <= hi))' "$@"
}

full=$(rms full "")
music=$(rms music '{"effectsVolume": 0}')
effects=$(rms effects '{"musicVolume": 0}')
half=$(rms half '{"musicVolume": 50, "effectsVolume": 50}')
none=$(rms none '{"musicVolume": 0, "effectsVolume": 0}')
rms over '{"musicVolume": 250, "effectsVolume": 100}' >/dev/null
cmp -s "$work/full.wav" "$work/over.wav" || fail "a volume of 250 is not the full volume"
echo "rms: full $full, music alone $music, effects alone $effects, both at half $half, none $none"
within "$music" "$full" 0.2 0.999 || fail "the effects at 0 left the mix as loud ($music of $full)"
within "$effects" "$full" 0.05 0.999 || fail "the music at 0 left the mix as loud ($effects of $full)"
within "$half" "$full" 0.49 0.51 || fail "both at half is not half the level ($half of $full)"
[ "$none" = 0.0 ] || fail "both at 0 is not silence ($none)"
echo "ok"
