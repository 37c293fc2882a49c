#!/bin/sh
# How much of one CPU core the real program takes in a window on a virtual X display, for a
# fixed time in each of three places: the title with its FM music, the docked market page,
# and busy flight (full speed, rolling). Usage:
#   bench/cpu_share.sh FARFOLD FARFOLD-STANDIN [SECONDS] [-- extra farfold arguments...]
# SECONDS (default 10) is the time measured in each place, after the place has settled.
# The environment is passed on, so a renderer can be tried with e.g. SDL_RENDER_DRIVER=software.
# The share is the process's user and system time (all its threads) over the wall time.
set -u
farfold=$1
standin=$2
seconds=${3:-10}
[ $# -ge 3 ] && shift 3 || shift $#
[ "${1:-}" = "--" ] && shift
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: cannot measure"; exit 77; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$standin" "$dir/game" >/dev/null || { echo "stand-in generator failed"; exit 1; }

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
farfold=$1
game=$2
seconds=$3
shift 3
"$farfold" --any-release --data "$game" --saves "$game" --no-theme "$@" 2>/dev/null &
pid=$!
win=
for _ in $(seq 1 20); do
    sleep 0.5
    win=$(xdotool search --name '^Farfold$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
done
[ -n "$win" ] || { echo "no window named Farfold"; kill "$pid" 2>/dev/null; exit 1; }
key() { xdotool key --window "$win" "$1"; sleep "$2"; }
ticks=$(getconf CLK_TCK)
# utime + stime of the whole process, in clock ticks (the fields after the command's name).
cpu() { sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}'; }
now() { date +%s.%N; }
measure() {
    c0=$(cpu); t0=$(now)
    sleep "$seconds"
    c1=$(cpu); t1=$(now)
    awk -v c="$((c1 - c0))" -v k="$ticks" -v a="$t0" -v b="$t1" -v what="$1" \
        'BEGIN { printf "%-28s %5.1f %% of one core\n", what, 100 * c / k / (b - a) }'
}

sleep 1.5
key Return 1      # the opening picture gives way to the parade page
key Return 2      # the parade runs, with the title music
measure "title with FM music"
key space 2.5     # a new game: docked
key 2 2           # the market page
measure "docked, market page"
key F1 4          # out through the launch tunnel
xdotool keydown --window "$win" a
sleep 1.5
xdotool keydown --window "$win" Left
sleep 0.5
measure "busy flight"
xdotool keyup --window "$win" Left
xdotool keyup --window "$win" a
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE
chmod +x "$dir/inside.sh"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/inside.sh" "$farfold" "$dir/game" "$seconds" "$@"
