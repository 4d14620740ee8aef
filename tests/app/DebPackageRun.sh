#!/bin/sh
# The build packed as a Debian package by cpack, as scripts/make-deb.sh packs the release: the
# .deb holds the executable, the designer data, the desktop entry, the icons and the docs, names
# its libraries' and fonts' packages, passes lintian without an error, and the game unpacked
# from it (dpkg-deb -x) plays headless and in an offscreen window from the unpacked tree.
# Usage: DebPackageRun.sh BUILD_DIR VERSION
set -u
build=$1 version=$2
. "$(dirname "$0")/../scripts/run-support.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/log" 2>&1 || fail "cpack failed"
deb=$(ls "$work"/package/tarvo_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || fail "no tarvo_${version}_*.deb"
dpkg-deb -f "$deb" Depends >"$work/depends" || fail "no control file"
for package in libsdl2-2.0-0 libopenal1 libfreetype6 fonts-dejavu-core fonts-league-spartan \
    fonts-wqy-microhei; do
    grep -q "$package" "$work/depends" || fail "Depends does not name $package: $(cat "$work/depends")"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"
lintian --fail-on error "$deb" >"$work/log" 2>&1 || fail "lintian reports errors"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
usr=$work/root/usr
tarvo=$usr/games/tarvo
[ -x "$tarvo" ] || fail "no executable usr/games/tarvo"
[ -e "$usr/bin" ] && fail "usr/bin is in the package"
for file in share/tarvo/assets/GameData.json share/applications/tarvo.desktop \
    share/icons/hicolor/512x512/apps/tarvo.png share/doc/tarvo/copyright \
    share/doc/tarvo/changelog.gz share/man/man6/tarvo.6.gz; do
    [ -f "$usr/$file" ] || fail "$file is not in the package"
done
[ -e "$usr/share/tarvo/assets/Art" ] && fail "the art recipes are in the package"

cd "$work"
unset TARVO_ASSETS
[ "$("$tarvo" --version)" = "tarvo $version" ] || fail "--version does not say tarvo $version"
"$tarvo" --headless --levels 1 --seed 1 --data-dir "$work/data" >"$work/log" 2>&1 ||
    fail "the unpacked game exited $? headless"
grep -q '^\[error\]' "$work/log" && fail "the unpacked game logged an error"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tarvo" --frames 30 --seed 1 \
    --data-dir "$work/data" >"$work/log" 2>&1 || fail "the unpacked game exited $? in a window"
grep -q 'First frame shown' "$work/log" || fail "the window showed no frame"
echo "ok"
