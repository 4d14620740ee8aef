#!/bin/sh
# A flow on a copy of the designer data whose English language file is cut short.
# Usage: DamagedLanguageRun.sh FLOW TARVO PICTURE_CHECK ARTEFACTS, as RunFlow.sh.
set -u
here=$(dirname "$0")
. "$here/../../scripts/run-support.sh"
cp -r "$TARVO_ASSETS/." "$work/assets" || fail "cannot copy $TARVO_ASSETS"
file=Languages/English.xml
size=$(wc -c <"$TARVO_ASSETS/$file")
head -c $((size / 2)) "$TARVO_ASSETS/$file" >"$work/assets/$file" || fail "cannot cut $file"
TARVO_ASSETS=$work/assets sh "$here/RunFlow.sh" "$@"
