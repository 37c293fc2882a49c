#!/bin/sh
# Builds the program and plays. Without --data, and when the program finds no game of its own
# (in its folder, the current one, original/ or the per-user data folder), it plays the
# stand-in release generated into the build folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"

has_data=0
for a in "$@"; do [ "$a" = "--data" ] && has_data=1; done
# The stand-in only when the program's own search finds no game: asked of the program, so
# that this script and the program never disagree about where the player's copy is.
if [ $has_data -eq 0 ] && ! "$root/build/farfold" --find-game >/dev/null 2>&1; then
    exec "$root/build/farfold" --data "$root/build/standin-release" "$@"
fi
exec "$root/build/farfold" "$@"
