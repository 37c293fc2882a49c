#!/bin/sh
# Runs every fuzz target in BUILD_DIR over its seed inputs and fuzzes it, one target at a time,
# then prints a table: executions, executions a second, coverage at the start (the seeds) and
# at the end, and findings (inputs that crashed, leaked, timed out or ran out of memory; kept
# in BUILD_DIR/fuzz-findings/TARGET).
# Usage: scripts/fuzz.sh [--minutes N] [--only TARGET] BUILD_DIR [SECONDS]
#   SECONDS (default 20) is each target's time, as CI runs it; --minutes N gives each target
#   N minutes instead. --only runs one target.
set -eu
minutes=""
only=""
while [ $# -gt 0 ]; do
    case "$1" in
        --minutes) minutes=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        -*) echo "usage: scripts/fuzz.sh [--minutes N] [--only TARGET] BUILD_DIR [SECONDS]" >&2
            exit 2 ;;
        *) break ;;
    esac
done
build=$1
seconds=${2:-20}
[ -n "$minutes" ] && seconds=$((minutes * 60))
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/farfold-standin" --seeds "$seeds"
# A real MP3 for the theme target, made from the generator's short tune when lame is there
# (the generated seeds alone are silent frames, which leave most of the decoder unseeded).
if command -v lame >/dev/null 2>&1; then
    lame --quiet -r -s 8 --bitwidth 16 --signed --little-endian -m m -b 24 \
        "$seeds/theme-tone.pcm" "$seeds/fuzz_theme/tone.mp3" 2>/dev/null || echo "lame failed: no MP3 seed"
fi
# Recordings of real games for the target that plays them: the target records them itself,
# through the real main loop on the stand-in release.
if [ -x "$build/fuzz/fuzz_replay_play" ]; then
    mkdir -p "$seeds/fuzz_replay_play"
    FARFOLD_RECORD_SEEDS="$seeds/fuzz_replay_play" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$build/fuzz/fuzz_replay_play" >/dev/null 2>&1 || echo "no recorded game for fuzz_replay_play"
fi
logs="$build/fuzz-logs"
mkdir -p "$logs"
table="$logs/table.txt"
printf '%-20s %12s %8s %10s %8s %s\n' target executions "a second" "cov start" "cov end" findings > "$table"
ran=0
found=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    [ -z "$only" ] || [ "$only" = "$name" ] || continue
    corpus="$build/fuzz-corpus/$name"
    findings="$build/fuzz-findings/$name"
    mkdir -p "$corpus" "$findings"
    echo "fuzzing $name for ${seconds}s"
    status=0
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$target" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds/$name" \
        > "$logs/$name.log" 2>&1 || status=$?
    tail -n 20 "$logs/$name.log"
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/$name.log")
    start=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$logs/$name.log" | head -n 1)
    end=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$logs/$name.log" | tail -n 1)
    n=$(find "$findings" -type f | wc -l)
    [ "$status" -eq 0 ] || [ "$n" -gt 0 ] || n="exit $status"
    printf '%-20s %12s %8s %10s %8s %s\n' "$name" "${units:-?}" "${rate:-?}" "${start:-?}" \
        "${end:-?}" "$n" >> "$table"
    [ "$n" = 0 ] || found=1
    ran=$((ran + 1))
done
echo "$ran fuzz targets run"
cat "$table"
[ "$ran" -gt 0 ] || { echo "no fuzz target was built"; exit 1; }
[ "$found" -eq 0 ] || { echo "findings: see $build/fuzz-findings"; exit 1; }
