#!/bin/sh
# Runs every fuzz target in BUILD_DIR over its seed inputs, then fuzzes it for SECONDS.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -eu
build=$1
seconds=${2:-20}
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/farfold-standin" --seeds "$seeds"
# A real MP3 for the theme target, made from the generator's short tune when lame is there
# (the generated seeds alone are silent frames, which leave most of the decoder unseeded).
if command -v lame >/dev/null 2>&1; then
    lame --quiet -r -s 8 --bitwidth 16 --signed --little-endian -m m -b 24 \
        "$seeds/theme-tone.pcm" "$seeds/fuzz_theme/tone.mp3" 2>/dev/null || echo "lame failed: no MP3 seed"
fi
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
