#!/bin/sh
# Start-up and memory of the real program in a window on a virtual X display, over RUNS runs:
# the time from exec to the first frame handed to the window (timed by first_frame_shim,
# preloaded) and the processor time the program had used by then (which a loaded machine
# changes far less), then, on the title's parade with its FM music, the peak memory (VmHWM)
# and the number of threads. Usage:
#   bench/first_frame.sh FARFOLD FARFOLD-STANDIN SHIM [RUNS] [-- extra farfold arguments...]
# SHIM is the built first_frame_shim (build/bench/libfirst_frame_shim.so). The environment is
# passed on (e.g. SDL_RENDER_DRIVER). Each run prints one line, with the one-minute load
# average as it began.
set -u
farfold=$1
standin=$2
shim=$3
runs=${4:-5}
[ $# -ge 4 ] && shift 4 || shift $#
[ "${1:-}" = "--" ] && shift
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: cannot measure"; exit 77; }
done
case "$shim" in /*) ;; *) shim=$(pwd)/$shim ;; esac
[ -f "$shim" ] || { echo "$shim: no such shim"; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$standin" "$dir/game" >/dev/null || { echo "stand-in generator failed"; exit 1; }

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
farfold=$1
game=$2
shim=$3
mark=$4
shift 4
rm -f "$mark"
load=$(cut -d' ' -f1 /proc/loadavg)
t0=$(date +%s.%N)
LD_PRELOAD=$shim FARFOLD_FIRST_FRAME_FILE=$mark "$farfold" --any-release --data "$game" --saves "$game" \
    --no-theme "$@" 2>/dev/null &
pid=$!
for _ in $(seq 1 200); do
    [ -s "$mark" ] && break
    sleep 0.05
done
[ -s "$mark" ] || { echo "no first frame"; kill "$pid" 2>/dev/null; exit 1; }
first=$(awk -v a="$t0" '{ printf "%.0f ms (%.0f ms of processor time)", ($1 - a) * 1000, $2 * 1000 }' "$mark")
sleep 1
win=$(xdotool search --name '^Farfold$' 2>/dev/null | tail -n 1)
xdotool key --window "$win" Return
sleep 1
xdotool key --window "$win" Return
sleep 3
peak=$(awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "exec to first frame $first, peak memory on the title $peak MB, $threads threads, load $load"
INSIDE
chmod +x "$dir/inside.sh"

for _ in $(seq 1 "$runs"); do
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/inside.sh" "$farfold" "$dir/game" "$shim" "$dir/mark" "$@"
done
