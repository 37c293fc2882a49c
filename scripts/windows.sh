#!/bin/sh
# Builds farfold.exe and farfold-standin.exe for 64-bit Windows with Debian's mingw-w64
# cross compilers, from Debian's own source packages of SDL2, libmpg123 and adplug (of which
# only the Nuked OPL3 emulator is used). Usage: scripts/windows.sh [BUILD_DIR]
#
# The dependencies are built once into BUILD_DIR/deps/prefix and reused while it is there
# (delete it to rebuild them). Everything is linked statically, so farfold.exe needs nothing
# but Windows' own DLLs. Wine is installed too: the build runs the Windows stand-in generator
# under it, and so do the checks in tests/wine_checks.sh.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-windows"}
mkdir -p "$build"
build=$(cd "$build" && pwd)
deps="$build/deps"
prefix="$deps/prefix"
host=x86_64-w64-mingw32
cc=$host-gcc-posix
jobs=${WINDOWS_JOBS:-2}
# The dependencies build at a lower priority: the machine is shared.
low="nice -n 10"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

packages="gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
 mingw-w64-x86-64-dev wine wine64 dpkg-dev cmake ninja-build pkg-config make libstb-dev"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $sudo apt-get update -qq
    # Wine's recommendations (fonts, 32-bit parts, Mono) are not needed by a 64-bit SDL program.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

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

# ---- SDL2: static only, without the parts the program never uses

if [ ! -f "$prefix/.sdl2" ]; then
    src=$(source_of libsdl2)
    echo "== SDL2 for Windows ($(basename "$src"))"
    rm -rf "$deps/sdl2-build"
    $low cmake -S "$src" -B "$deps/sdl2-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_VULKAN=OFF \
        -DSDL_OPENGLES=OFF -DSDL_MISC=OFF >"$deps/sdl2.log"
    $low ninja -C "$deps/sdl2-build" -j "$jobs" install >>"$deps/sdl2.log"
    touch "$prefix/.sdl2"
fi

# ---- libmpg123: the decoding library alone, no output modules or network code

if [ ! -f "$prefix/.mpg123" ]; then
    src=$(source_of mpg123)
    echo "== libmpg123 for Windows ($(basename "$src"))"
    rm -rf "$deps/mpg123-build"
    mkdir -p "$deps/mpg123-build"
    (cd "$deps/mpg123-build" &&
        $low "$src/configure" --host=$host CC=$cc CFLAGS=-O2 --prefix="$prefix" --disable-shared \
            --enable-static --disable-modules --enable-network=no >"$deps/mpg123.log" &&
        $low make -j "$jobs" src/libmpg123/libmpg123.la >>"$deps/mpg123.log")
    cp "$deps/mpg123-build/src/libmpg123/.libs/libmpg123.a" "$prefix/lib/"
    for h in mpg123.h fmt123.h; do
        f=$(find "$deps/mpg123-build/src" "$src/src" -name "$h" | head -n 1)
        cp "$f" "$prefix/include/"
    done
    # Static libmpg123 on Windows calls into shlwapi.
    cat >"$prefix/lib/pkgconfig/libmpg123.pc" <<EOF
prefix=$prefix
Name: libmpg123
Description: MPEG audio decoder (static, for Windows)
Version: $(basename "$src" | sed 's/^mpg123-//')
Libs: -L\${prefix}/lib -lmpg123 -lshlwapi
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
    $low $cc -O2 -c "$src/src/nukedopl.c" -I"$src/src" -o "$deps/nukedopl.o"
    rm -f "$prefix/lib/libnukedopl.a"
    $host-ar rcs "$prefix/lib/libnukedopl.a" "$deps/nukedopl.o"
    cat >"$prefix/lib/pkgconfig/adplug.pc" <<EOF
prefix=$prefix
Name: adplug
Description: Nuked OPL3 emulator from adplug (static, for Windows)
Version: $(basename "$src" | sed 's/^adplug-//')
Libs: -L\${prefix}/lib -lnukedopl
Cflags: -I\${prefix}/include
EOF
    touch "$prefix/.nukedopl"
fi

# stb's image writer (screenshots) is one portable header: Debian's copy serves both builds.
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"

# ---- the program

# One Wine prefix inside the build tree for the generator run by the build and for the checks.
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8
# Only the Windows builds' pkg-config files: never the build machine's own libraries.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""

echo "== farfold.exe"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DFARFOLD_TESTS=OFF \
    -DFARFOLD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
ls -l "$build/farfold.exe" "$build/farfold-standin.exe"
