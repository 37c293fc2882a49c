#!/bin/sh
# Runs every fuzz target in BUILD_DIR over its seed inputs, then fuzzes it for SECONDS.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -eu
build=$1
seconds=${2:-20}
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/farfold-standin" --seeds "$seeds"
ran=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds/$name"
    ran=$((ran + 1))
done
echo "$ran fuzz targets run"
[ "$ran" -gt 0 ] || { echo "no fuzz target was built"; exit 1; }
