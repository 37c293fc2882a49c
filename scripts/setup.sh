#!/bin/sh
# Installs what the build needs (Debian 12 packages, only those missing), configures and
# builds. Usage: scripts/setup.sh [BUILD_DIR [extra cmake arguments...]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
[ $# -gt 0 ] && shift

packages="build-essential cmake pkg-config clang libclang-rt-14-dev libsdl2-dev libadplug-dev
 libmpg123-dev libstb-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool lame
 desktop-file-utils appstream"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
