#!/usr/bin/env bash
# Installs the Debian packages Tarvo needs. With no option: what building and playing the game
# takes (./play.sh). With --test: also the tools of the tests, benchmarks and fuzz targets, the
# plots of tools/balance-report and the package checker (./test.sh). With --package: what
# building the game and its .deb takes (scripts/make-deb.sh). With --web: the browser build's
# toolchain and browser, bookworm's source lines, and the Debian sources of the libraries the
# browser build compiles (unpacked once under build/web/src, see scripts/build-web.sh). Safe to
# run again: it asks apt only for what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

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
  clang-14 libclang-rt-14-dev libmbedtls-dev
  python3 python3-matplotlib
)
# The .deb: its tools, and the checker it must pass.
package=(dpkg-dev fakeroot lintian)
web=(
  emscripten chromium python3 python3-fonttools gperf dpkg-dev xz-utils cmake pkg-config
  libglm-dev libcli11-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-league-spartan
)
# The Debian source packages of the libraries the browser build compiles itself.
web_sources=(libsdl2 freetype harfbuzz fribidi pugixml libogg libvorbis expat fontconfig fmtlib mbedtls zlib)
case "${1:-}" in
  "") packages=("${game[@]}") ;;
  --test) packages=("${game[@]}" "${tests[@]}" "${package[@]}") ;;
  --package) packages=("${game[@]}" "${package[@]}") ;;
  --web) packages=("${web[@]}") ;;
  *) echo "usage: $0 [--test|--package|--web]" >&2; exit 2 ;;
esac
# Node and npm may come from another Debian-compatible repository already set up here.
if [ "${1:-}" = --web ]; then
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo)
else
  sudo=(false)
fi

# bookworm's deb-src lines, once, so that apt-get source can serve the libraries' sources.
deb_src=/etc/apt/sources.list.d/tarvo-bookworm-src.sources
fetch_sources() {
  local dest="$root/build/web/src" pkg todo=()
  for pkg in "${web_sources[@]}"; do
    [ -f "$dest/$pkg.done" ] || todo+=("$pkg")
  done
  [ ${#todo[@]} -eq 0 ] && return 0
  if ! grep -rqs 'deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ "${sudo[0]:-}" = false ]; then
      echo "install-deps: add bookworm's deb-src lines as root: $deb_src" >&2
      exit 1
    fi
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
      'Suites: bookworm bookworm-updates' 'Components: main' \
      'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      "${sudo[@]}" tee "$deb_src" >/dev/null
    "${sudo[@]}" apt-get update -o DPkg::Lock::Timeout=600 -qq
  fi
  mkdir -p "$dest"
  for pkg in "${todo[@]}"; do
    echo "install-deps: apt-get source $pkg" >&2
    rm -rf "$dest/$pkg" && mkdir -p "$dest/$pkg"
    (cd "$dest/$pkg" && apt-get source -qq -o APT::Sandbox::User=root "$pkg" >/dev/null) || {
      echo "install-deps: apt-get source $pkg failed" >&2
      exit 1
    }
    touch "$dest/$pkg.done"
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt_cmd=(apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}")
  if [ "${sudo[0]:-}" = false ]; then
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: run as root: apt-get update && ${apt_cmd[*]}" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -o DPkg::Lock::Timeout=600 -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt_cmd[@]}" >&2
fi
[ "${1:-}" = --web ] && fetch_sources
exit 0
