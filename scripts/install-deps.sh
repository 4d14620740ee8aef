#!/usr/bin/env bash
# Installs the Debian packages Tarvo needs. With no option: what building and playing the game
# takes (./play.sh). With --test: also the tools of the tests, benchmarks and fuzz targets, the
# plots of tools/balance-report and the package checker (./test.sh). With --package: what
# building the game and its .deb takes (scripts/make-deb.sh). Safe to run again: it asks apt
# only for what is missing.
set -euo pipefail

game=(
  build-essential cmake pkg-config
  libfmt-dev libglm-dev libcli11-dev nlohmann-json3-dev libpugixml-dev libssl-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev
  libstb-dev libopenal-dev libvorbis-dev zlib1g-dev libglib2.0-dev libgl1-mesa-dri
  fonts-dejavu-core fonts-wqy-microhei fonts-league-spartan
)
tests=(
  git openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool mesa-utils desktop-file-utils evilwm
  clang-14 libclang-rt-14-dev
  python3 python3-matplotlib
)
# The .deb: its tools, and the checker it must pass.
package=(dpkg-dev fakeroot lintian)
case "${1:-}" in
  "") packages=("${game[@]}") ;;
  --test) packages=("${game[@]}" "${tests[@]}" "${package[@]}") ;;
  --package) packages=("${game[@]}" "${package[@]}") ;;
  *) echo "usage: $0 [--test|--package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt_cmd=(apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run as root: apt-get update && ${apt_cmd[*]}" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}" >&2
"${sudo[@]}" apt-get update -o DPkg::Lock::Timeout=600 -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt_cmd[@]}" >&2
