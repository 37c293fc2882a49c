#!/bin/sh
# Builds the game for the browser (WebAssembly) with Debian's emscripten, from Debian's own
# source packages of SDL2, libmpg123 and adplug (of which only the Nuked OPL3 emulator is
# used), into BUILD_DIR/site: the page, its script, the program's JS and wasm, and the
# stand-in release made by the native generator. Usage: scripts/web.sh [BUILD_DIR]
#
# The dependencies are built once into BUILD_DIR/deps/prefix and reused while it is there
# (delete it to rebuild them). Chromium is installed too, for tests/web/run.sh. Serve the
# site with any static file server, e.g. python3 -m http.server -d build-web/site.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-web"}
mkdir -p "$build"
build=$(cd "$build" && pwd)
deps="$build/deps"
prefix="$deps/prefix"
jobs=${WEB_JOBS:-2}
# The dependencies build at a lower priority: the machine is shared.
low="nice -n 10"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

# The native generator of the stand-in release needs the native build's packages.
packages="emscripten chromium dpkg-dev cmake ninja-build pkg-config make libstb-dev
 build-essential libsdl2-dev libadplug-dev libmpg123-dev"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

# Debian's emscripten runs its JS optimizer on Debian's own acorn, which node finds here.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten ships its system libraries prebuilt in a cache it may not write to.
export EM_FROZEN_CACHE=1

# ---- Debian source packages

# apt-get source needs deb-src lines: add them for the archives apt already uses.
add_source_lines() {
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2' && return 0
    echo "Adding deb-src lines for apt's Debian archives"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        case "$f" in *farfold-deb-src.sources) continue ;; esac
        grep -q '^Types: deb$' "$f" || continue
        sed -n '/^Types:/!p; s/^Types: deb$/Types: deb-src/p' "$f"
        echo
    done >/tmp/farfold-deb-src.sources
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >/tmp/farfold-deb-src.list
        $sudo cp /tmp/farfold-deb-src.list /etc/apt/sources.list.d/farfold-deb-src.list
    fi
    $sudo cp /tmp/farfold-deb-src.sources /etc/apt/sources.list.d/farfold-deb-src.sources
    $sudo apt-get update -qq
}

# Fetches and unpacks (with Debian's patches) the source package $1 into deps/src; prints the
# unpacked folder.
source_of() {
    mkdir -p "$deps/src"
    found=$(find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)
    if [ -z "$found" ]; then
        add_source_lines >&2
        # apt-get may fail on a missing upstream signature file after every tarball has come:
        # what counts is whether the .dsc and its files are there.
        (cd "$deps/src" && apt-get source -qq -o APT::Sandbox::User=root --download-only "$1" \
            >"$deps/fetch-$1.log" 2>&1) || true
        dsc=$(find "$deps/src" -maxdepth 1 -name "$1_*.dsc" | head -n 1)
        [ -n "$dsc" ] || { cat "$deps/fetch-$1.log" >&2; echo "no Debian source package of $1" >&2; exit 1; }
        (cd "$deps/src" && dpkg-source -q --no-check -x "$(basename "$dsc")" >/dev/null)
        found=$(find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)
    fi
    [ -n "$found" ] || { echo "the source of $1 did not unpack" >&2; exit 1; }
    echo "$found"
}

mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"

# ---- SDL2: SDL's own emscripten, dummy and generic parts from a short list (web/sdl2), as
# SDL's full configure asks the compiler about every feature one slow run at a time

if [ ! -f "$prefix/.sdl2" ]; then
    src=$(source_of libsdl2)
    echo "== SDL2 for the web ($(basename "$src"))"
    rm -rf "$deps/sdl2-build"
    $low emcmake cmake -S "$root/web/sdl2" -B "$deps/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSDL_SOURCE="$src" -DCMAKE_INSTALL_PREFIX="$prefix" >"$deps/sdl2.log"
    $low ninja -C "$deps/sdl2-build" -j "$jobs" install >>"$deps/sdl2.log"
    touch "$prefix/.sdl2"
fi

# ---- libmpg123: the decoding library alone, on its portable C decoder. Its configure asks
# the compiler a few hundred questions, each a run of emcc: some minutes, once

if [ ! -f "$prefix/.mpg123" ]; then
    src=$(source_of mpg123)
    echo "== libmpg123 for the web ($(basename "$src"))"
    rm -rf "$deps/mpg123-build"
    mkdir -p "$deps/mpg123-build"
    (cd "$deps/mpg123-build" &&
        $low emconfigure "$src/configure" --host=wasm32-unknown-linux-gnu CFLAGS=-O2 --prefix="$prefix" \
            --disable-shared --enable-static --disable-modules --enable-network=no --with-cpu=generic_fpu \
            --disable-largefile >"$deps/mpg123.log" 2>&1 &&
        $low emmake make -j "$jobs" src/libmpg123/libmpg123.la >>"$deps/mpg123.log" 2>&1) ||
        { tail -n 30 "$deps/mpg123.log" >&2; exit 1; }
    cp "$deps/mpg123-build/src/libmpg123/.libs/libmpg123.a" "$prefix/lib/"
    for h in mpg123.h fmt123.h; do
        f=$(find "$deps/mpg123-build/src" "$src/src" -name "$h" | head -n 1)
        cp "$f" "$prefix/include/"
    done
    cat >"$prefix/lib/pkgconfig/libmpg123.pc" <<EOF
prefix=$prefix
Name: libmpg123
Description: MPEG audio decoder (static, for the web)
Version: $(basename "$src" | sed 's/^mpg123-//')
Libs: -L\${prefix}/lib -lmpg123
Cflags: -I\${prefix}/include
EOF
    touch "$prefix/.mpg123"
fi

# ---- Nuked OPL3 from adplug: one C file and its header

if [ ! -f "$prefix/.nukedopl" ]; then
    src=$(source_of adplug)
    echo "== Nuked OPL3 from $(basename "$src")"
    mkdir -p "$prefix/include/adplug"
    cp "$src/src/nukedopl.h" "$prefix/include/adplug/"
    $low emcc -O2 -c "$src/src/nukedopl.c" -I"$src/src" -o "$deps/nukedopl.o"
    rm -f "$prefix/lib/libnukedopl.a"
    emar rcs "$prefix/lib/libnukedopl.a" "$deps/nukedopl.o"
    cat >"$prefix/lib/pkgconfig/adplug.pc" <<EOF
prefix=$prefix
Name: adplug
Description: Nuked OPL3 emulator from adplug (static, for the web)
Version: $(basename "$src" | sed 's/^adplug-//')
Libs: -L\${prefix}/lib -lnukedopl
Cflags: -I\${prefix}/include
EOF
    touch "$prefix/.nukedopl"
fi

# stb's image writer (screenshots) is one portable header: Debian's copy serves both builds.
# Its time is kept, so that an unchanged header rebuilds nothing.
mkdir -p "$prefix/include/stb"
cp -p /usr/include/stb/stb_image_write.h "$prefix/include/stb/"

# ---- the stand-in release, made by the native generator

echo "== the stand-in release"
cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARFOLD_TESTS=OFF \
    -DFARFOLD_BENCH=OFF >/dev/null
cmake --build "$build/native" -j "$jobs" --target standin-release >/dev/null

# ---- the program and the site

echo "== farfold.wasm and the site"
# Only the web builds' pkg-config files, and our SDL2 rather than the emscripten port (which
# would be downloaded).
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
emcmake cmake -S "$root" -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DFARFOLD_TESTS=OFF -DFARFOLD_BENCH=OFF -DFARFOLD_SITE="$build/site" \
    -DFARFOLD_STANDIN="$build/native/standin-release" >/dev/null
cmake --build "$build/wasm" -j "$jobs"
ls -l "$build/site"
