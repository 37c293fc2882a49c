#!/bin/sh
# Builds the program and plays. Without --data, and with no ORVAX.EXE in the current folder
# or in original/, it plays the stand-in release generated into the build folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"

has_data=0
for a in "$@"; do [ "$a" = "--data" ] && has_data=1; done
found=0
for d in . original; do
    if [ -d "$d" ] && ls "$d" 2>/dev/null | grep -qix 'orvax.exe'; then found=1; fi
done
if [ $has_data -eq 0 ] && [ $found -eq 0 ]; then
    exec "$root/build/farfold" --data "$root/build/standin-release" "$@"
fi
exec "$root/build/farfold" "$@"
