#!/bin/sh
# `cmake --install` into a fresh prefix gives the executable, its assets, a valid desktop entry
# and the icons; the installed game, run from elsewhere with no asset folder named, finds its
# assets and plays headless and in an offscreen window; `--version` names the version.
# Usage: InstalledRun.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
. "$(dirname "$0")/../scripts/run-support.sh"

cmake --install "$build" --prefix "$work/prefix" >"$work/log" 2>&1 || fail "cmake --install failed"
prefix=$work/prefix
for file in bin/tarvo share/tarvo/assets/GameData.json share/tarvo/assets/Scenes/Game.scene \
    share/applications/tarvo.desktop share/icons/hicolor/128x128/apps/tarvo.png \
    share/icons/hicolor/512x512/apps/tarvo.png; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -e "$prefix/share/tarvo/assets/Art/recipes.json" ] && fail "the art recipes are installed"
desktop-file-validate "$prefix/share/applications/tarvo.desktop" >"$work/log" 2>&1 ||
    fail "the desktop entry is not valid"

cd "$work"
unset TARVO_ASSETS
[ "$("$prefix/bin/tarvo" --version)" = "tarvo $version" ] || fail "--version does not say tarvo $version"
for mode in --headless --frames; do
    if [ "$mode" = --headless ]; then
        "$prefix/bin/tarvo" --headless --frames 120 --seed 1 --data-dir "$work/data" >"$work/log" 2>&1
    else
        SDL_VIDEODRIVER=offscreen "$prefix/bin/tarvo" --frames 30 --seed 1 --data-dir "$work/data" \
            >"$work/log" 2>&1
    fi
    code=$?
    [ "$code" -eq 0 ] || fail "the installed game ($mode) exited $code"
    grep -q '^\[error\]' "$work/log" && fail "the installed game ($mode) logged an error"
    grep -q '^\[warning\]' "$work/log" && fail "the installed game ($mode) logged a warning"
done
echo "ok"
