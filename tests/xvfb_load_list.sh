#!/bin/sh
# The load list over two folders, in a real window on a virtual X display: usage
# xvfb_load_list.sh FARFOLD FARFOLD-STANDIN, or with FARFOLD_WINE=1 the Windows program
# (FARFOLD a .exe) under Wine in WINEPREFIX.
#
# The game folder is read-only and holds OLD.CDR, saved there before. From the title OLD is
# loaded and saved again as NEW, which goes to the per-user saves folder; the load list must
# then offer both, NEW first (the per-user folder's names come first): the first name loads a
# commander other than OLD, the second OLD again, whose status page is the one shown the first
# time. As the superuser, whom folder permissions do not bind, the program runs without the
# right to override them. Exits 77 (skipped) without xvfb-run or xdotool.
set -u
farfold=$1
standin=$2
XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
. "$XVFB_KEYS"
need_tools xvfb-run xdotool cmp
standin_release "$standin"
export XDG_DATA_HOME="$dir/xdg"
if [ "${FARFOLD_WINE:-}" = 1 ]; then
    user_saves="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Farfold/saves"
    run="wine $farfold"
    xvfb_video=windows
else
    user_saves="$XDG_DATA_HOME/Farfold/saves"
    run=$farfold
fi
cleanup() {
    chmod -R u+w "$dir"
    rm -rf "$dir"
    if [ "${FARFOLD_WINE:-}" = 1 ]; then
        wineserver -k 2>/dev/null
        rm -rf "$user_saves"
        rmdir "$(dirname "$user_saves")" 2>/dev/null
    fi
}
trap cleanup EXIT
"$standin" --seeds "$dir/seeds" >/dev/null || { echo "stand-in seeds failed"; exit 1; }
rm -rf "$user_saves"
mkdir -p "$dir/shots"
cp "$dir/seeds/fuzz_commander/start.cdr" "$dir/game/OLD.CDR"
chmod 555 "$dir/game"
drop=""
[ "$(id -u)" = 0 ] && drop="setpriv --bounding-set=-dac_override,-dac_read_search"
if $drop sh -c "touch '$dir/game/probe'" 2>/dev/null; then
    echo "the game folder can be written even so: skipped"
    exit 77
fi
# Wine's server opens the files for the program: a server of its own, under the same rights.
if [ "${FARFOLD_WINE:-}" = 1 ]; then
    wineserver -k 2>/dev/null
    wineserver -w
    $drop wineserver -p
fi

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
# inside.sh DIR: the run; the status pages it shows are named in DIR/status-*.
dir=$1
shots="$dir/shots"
. "$XVFB_KEYS"
start_program $DROP $FARFOLD_RUN --any-release --data "$dir/game" --no-theme --shots "$shots" \
    2>"$dir/said"
# Whether it stands still for longer than the title's parade ever pauses: four screenshots in
# a row the same.
quiet() {
    first=$(next_shot)
    for _ in 1 2 3; do
        now=$(next_shot)
        [ "$now" != "$first" ] && cmp -s "$shots/$now" "$shots/$first" || return 1
    done
}
# Loads the commander ROWS rows down the list (opened by KEY) and names the status page it
# shows in DIR/status-NAME: load KEY ROWS NAME.
load() {
    step "$1"
    settled >/dev/null
    i=0
    while [ "$i" -lt "$2" ]; do
        step Down
        i=$((i + 1))
    done
    step Return       # loaded: the box says so and where it came from
    step space        # docked, on the status page
    settled >"$dir/status-$3"
}
sleep 2
# The opening picture stands still until Return brings the parade page, whose ships turn all
# the time; the load button's box stops them. A key that comes before the program takes keys
# is lost, so each is pressed again until its effect shows.
tries=0
while still; do
    tries=$((tries + 1))
    [ "$tries" -gt 10 ] && { echo "the opening picture stays"; kill "$pid"; exit 1; }
    xdotool key --window "$(window_now)" Return
    sleep 1
done
tries=0
until quiet; do
    tries=$((tries + 1))
    [ "$tries" -gt 10 ] && { echo "the load box never opened"; kill "$pid"; exit 1; }
    xdotool key --window "$(window_now)" 4
done
step Return       # OLD, the only name
step space
settled >"$dir/status-old"
step 7            # the save box, the commander's name offered: NEW instead
settled >/dev/null
for _ in 1 2 3 4 5 6 7 8; do key BackSpace 0.3; done
for c in N E W; do step "$c"; done
step Return
step space
load 8 0 first
load 8 1 second
step equal        # quit, and yes
key y 0.5
ends 20 "the quit question did not end the program"
INSIDE

export SDL_RENDER_DRIVER=software FARFOLD_RUN="$run" DROP="$drop"
run_in_xvfb "$dir/inside.sh" "$dir" || { echo "the run failed"; exit 1; }

fail=0
grep -q "commanders are saved in" "$dir/said" ||
    { echo "the saves did not move: $(cat "$dir/said")"; fail=1; }
size=$(wc -c <"$user_saves/NEW.CDR" 2>/dev/null || echo 0)
[ "$size" = 226 ] || { echo "NEW.CDR in the per-user folder has $size bytes"; fail=1; }
[ "$(ls "$dir/game" | tr '\n' ' ')" = "ADBLUE.MID BLUTEST.MID OLD.CDR ORVAX.EXE ORVAX.GRF " ] ||
    { echo "the game folder changed: $(ls "$dir/game")"; fail=1; }
old="$dir/shots/$(cat "$dir/status-old")"
first="$dir/shots/$(cat "$dir/status-first")"
second="$dir/shots/$(cat "$dir/status-second")"
cmp -s "$first" "$old" && { echo "the first name is not NEW, the per-user folder's"; fail=1; }
cmp -s "$second" "$old" || { echo "the second name is not OLD, the game folder's"; fail=1; }
exit "$fail"
