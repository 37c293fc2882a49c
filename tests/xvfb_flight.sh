#!/bin/sh
# A game in a real window on a virtual X display: usage xvfb_flight.sh FARFOLD FARFOLD-STANDIN
# [SHOTS]. Keys from xdotool: space on the parade starts a game, F1 launches through the
# tunnel, the arrows and "a" steer and speed up, "1" switches the docking computer on, which
# must bring the ship back to the station's key bar; F1 again, then "-" (the hyperspace button)
# jumps to the system picked out at the start. The screenshots of each stage are kept in SHOTS
# when given. Exits 77 (skipped) without xvfb-run or xdotool.
set -u
farfold=$1
standin=$2
keep=${3:-}
XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
. "$XVFB_KEYS"
need_tools xvfb-run xdotool dd cmp
standin_release "$standin"
mkdir "$dir/shots" "$dir/stages"

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
shots=$3
stages=$4
. "$XVFB_KEYS"
start_program "$1" --any-release --data "$2" --saves "$2" --no-theme --speaker --shots "$shots"
# The latest screenshot kept as stage $1.
stage() { cp "$shots/$(latest)" "$stages/$1.ppm"; }
# The key bar's rows (133..148) of a screenshot, after the 15-byte header.
bar() {
    dd if="$1" bs=960 skip=0 2>/dev/null | tail -c +16 | head -c $((149 * 960)) |
        tail -c $((16 * 960))
}
# The mass-lock lamp (x 301..308, rows 191..198) of a screenshot.
lamp() { tail -c +16 "$1" | head -c $((199 * 960)) | tail -c $((8 * 960)) | \
    od -An -v -tx1 -w960 | cut -c $((301 * 9 + 1))-$((309 * 9)); }
fail=0

sleep 1.5
key Return 1      # the opening picture gives way to the parade page
key Return 2.5    # the page's wait ends: the parade runs
stage 1-title
key space 2.5     # a new game: docked at the start system
stage 2-docked
bar "$stages/2-docked.ppm" >"$stages/docked.bar"
key F1 3          # out through the launch tunnel
stage 3-flight
hold Left 1.2     # roll
hold Up 1.0       # pitch
stage 4-turned
hold a 2          # full speed, away from the station, out of its safe zone (where the
                  # docking computer is refused): until the mass-lock lamp goes out
lamp "$shots/$(latest)" >"$stages/locked.lamp"
for _ in $(seq 1 120); do
    sleep 0.5
    alive || break
    lamp "$shots/$(latest)" >"$stages/now.lamp"
    cmp -s "$stages/now.lamp" "$stages/locked.lamp" || break
done
sleep 1
key 1 3           # the docking computer
stage 5-docking
docked=0
for _ in $(seq 1 120); do
    sleep 1
    alive || break
    bar "$shots/$(latest)" >"$stages/now.bar"
    if cmp -s "$stages/now.bar" "$stages/docked.bar"; then docked=1; break; fi
done
sleep 1
stage 6-docked-again
[ "$docked" = 1 ] || { echo "the docking computer did not dock in two minutes"; fail=1; }
key F1 3
stage 7-launched-again
bar "$stages/7-launched-again.ppm" >"$stages/flight.bar"
key minus 2       # hyperspace to the picked-out system
stage 8-countdown
# The countdown empties part of the bar; it comes back when the ship has arrived. The last
# shot before that is of the rings.
arrived=0
for _ in $(seq 1 100); do
    sleep 0.3
    alive || break
    now=$(latest)
    bar "$shots/$now" >"$stages/now.bar"
    if cmp -s "$stages/now.bar" "$stages/flight.bar"; then arrived=1; break; fi
    cp "$shots/$now" "$stages/9-rings.ppm"
done
[ "$arrived" = 1 ] || { echo "no arrival within 30 seconds of the countdown"; fail=1; }
sleep 1.5
stage 10-arrived
alive || { echo "the program ended during the game"; fail=1; }
key Escape 1      # the pause, its quit button ("="), and yes
key equal 1
key y 0.5
ends 10 "the quit question did not end the program"
status=$?
cmp -s "$stages/2-docked.ppm" "$stages/3-flight.ppm" &&
    { echo "the launch changed nothing"; fail=1; }
cmp -s "$stages/3-flight.ppm" "$stages/4-turned.ppm" && { echo "flight stands still"; fail=1; }
cmp -s "$stages/7-launched-again.ppm" "$stages/10-arrived.ppm" && { echo "no jump"; fail=1; }
[ "$status" = 0 ] || echo "exit status $status"
[ "$fail" = 0 ] || exit 1
exit "$status"
INSIDE

run_in_xvfb "$dir/inside.sh" "$farfold" "$dir/game" "$dir/shots" "$dir/stages"
status=$?
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$dir/stages/"*.ppm "$keep/" 2>/dev/null
fi
exit "$status"
