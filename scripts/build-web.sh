#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site, a static folder any web server can
# host. The third-party libraries are compiled once with Debian's emscripten from Debian's own
# source packages (scripts/install-deps.sh --web unpacks them under build/web/src) and installed
# into build/web/prefix; later runs only rebuild the game (the web preset) and the site.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/install-deps.sh --web

export NODE_PATH=/usr/share/nodejs
web="$root/build/web"
src="$web/src"
prefix="$web/prefix"
work="$web/third-party"
jobs="${TARVO_WEB_JOBS:-$(nproc)}"
mkdir -p "$prefix" "$work"

# Node 20 rejects what emcmake passes it, so CMake's compile checks would fail silently.
emulator="/usr/bin/node;--no-experimental-fetch"
# Exceptions thrown by a library must reach the game's handlers.
lib_flags="-Os -fwasm-exceptions"

source_of() {
  find "$src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

built() { [ -f "$prefix/.built-$1" ]; }
mark() { touch "$prefix/.built-$1"; }

cmake_lib() {
  local pkg="$1" dir="$2"
  shift 2
  built "$pkg" && return 0
  echo "build-web: $pkg" >&2
  rm -rf "$work/$pkg"
  EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" emcmake cmake -S "$dir" -B "$work/$pkg" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$lib_flags" -DCMAKE_CXX_FLAGS="$lib_flags" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$work/$pkg.log" 2>&1 || { tail -n 40 "$work/$pkg.log" >&2; exit 1; }
  cmake --build "$work/$pkg" -j "$jobs" >>"$work/$pkg.log" 2>&1 &&
    cmake --install "$work/$pkg" >>"$work/$pkg.log" 2>&1 || { tail -n 40 "$work/$pkg.log" >&2; exit 1; }
  mark "$pkg"
}

configure_lib() {
  local pkg="$1" dir="$2"
  shift 2
  built "$pkg" && return 0
  echo "build-web: $pkg" >&2
  rm -rf "$work/$pkg" && cp -a "$dir" "$work/$pkg"
  (
    cd "$work/$pkg"
    EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" CFLAGS="$lib_flags" \
      emconfigure ./configure --host=i686-pc-linux-gnu --build=x86_64-pc-linux-gnu \
      CC_FOR_BUILD=gcc --prefix="$prefix" --disable-shared --enable-static "$@"
    emmake make -j "$jobs"
    emmake make install
  ) >"$work/$pkg.log" 2>&1 || { tail -n 40 "$work/$pkg.log" >&2; exit 1; }
  mark "$pkg"
}

# zlib's own configure script takes none of autoconf's options (and Debian's source lacks the
# files its CMake project lists for Windows). FreeType uses it too, rather than its own copy,
# which would clash with it at the link.
zlib_lib() {
  built zlib && return 0
  echo "build-web: zlib" >&2
  rm -rf "$work/zlib" && cp -a "$(source_of zlib)" "$work/zlib"
  (
    cd "$work/zlib"
    CFLAGS="$lib_flags" emconfigure ./configure --static --prefix="$prefix"
    emmake make -j "$jobs" libz.a
    emmake make install
  ) >"$work/zlib.log" 2>&1 || { tail -n 40 "$work/zlib.log" >&2; exit 1; }
  mark zlib
}

zlib_lib
cmake_lib sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(source_of freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz "$(source_of harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
configure_lib fribidi "$(source_of fribidi)" --disable-docs --disable-deprecated
cmake_lib pugixml "$(source_of pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cmake_lib ogg "$(source_of libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_lib vorbis "$(source_of libvorbis)"
cmake_lib expat "$(source_of expat)/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=OFF
configure_lib fontconfig "$(source_of fontconfig)" --disable-docs --disable-cache-build \
  --disable-nls --disable-iconv --with-cache-dir=/tmp/fontconfig-cache \
  --with-default-fonts=/fonts --sysconfdir=/etc --localstatedir=/var
cmake_lib fmt "$(source_of fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib mbedtls "$(source_of mbedtls)" -DENABLE_TESTING=OFF -DENABLE_PROGRAMS=OFF \
  -DMBEDTLS_FATAL_WARNINGS=OFF

# Header-only libraries: Debian's own headers and CMake packages, beside the compiled ones.
if ! built headers; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -a /usr/include/nlohmann /usr/include/glm /usr/include/CLI "$prefix/include/"
  cp -a /usr/share/cmake/nlohmann_json /usr/share/cmake/glm /usr/share/cmake/CLI11 \
    "$prefix/share/cmake/"
  mark headers
fi

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "build-web: site in $web/site" >&2
