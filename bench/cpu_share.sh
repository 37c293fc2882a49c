#!/bin/sh
# How much of one CPU core the real program takes in a window on a virtual X display, for a
# fixed time in each of three places: the title with its FM music, the docked market page,
# and busy flight (full speed, rolling). Usage:
#   bench/cpu_share.sh FARFOLD FARFOLD-STANDIN [SECONDS] [-- extra farfold arguments...]
# SECONDS (default 10) is the time measured in each place, after the place has settled.
# The environment is passed on, so a renderer can be tried with e.g. SDL_RENDER_DRIVER=software.
# Each place prints one line: the program's share (its user and system time, all threads, over
# the wall time), the X server's share over the same time (drawing the window costs there
# too), how often the program's main thread woke up a second (its voluntary context
# switches) and those of all its threads, and the one-minute load average as the
# measurement began (the machine may be shared: compare runs made at like loads).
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
# The X server of this display: the Xvfb whose first argument is our display.
xserver=
for p in /proc/[0-9]*; do
    case "$( (tr '\0' ' ' <"$p/cmdline") 2>/dev/null)" in
    "Xvfb $DISPLAY "*) xserver=${p#/proc/}; break ;;
    esac
done
# utime + stime of a whole process, in clock ticks (the fields after the command's name).
cpu() { [ -n "$1" ] && sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}' || echo 0; }
# Voluntary context switches of the main thread, and of all threads.
wakes() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$pid/status"; }
all_wakes() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
now() { date +%s.%N; }
measure() {
    load=$(cut -d' ' -f1 /proc/loadavg)
    c0=$(cpu "$pid"); x0=$(cpu "$xserver"); w0=$(wakes); a0=$(all_wakes); t0=$(now)
    sleep "$seconds"
    c1=$(cpu "$pid"); x1=$(cpu "$xserver"); w1=$(wakes); a1=$(all_wakes); t1=$(now)
    awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v w="$((w1 - w0))" -v aw="$((a1 - a0))" -v k="$ticks" \
        -v a="$t0" -v b="$t1" -v what="$1" -v load="$load" -v xs="${xserver:-?}" \
        'BEGIN { t = b - a
                 printf "%-22s %5.1f %% of one core, X server %s, main thread %4.0f wake-ups/s (all threads %4.0f), load %s\n",
                     what, 100 * c / k / t, xs == "?" ? "not found" : sprintf("%4.1f %%", 100 * x / k / t),
                     w / t, aw / t, load }'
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
