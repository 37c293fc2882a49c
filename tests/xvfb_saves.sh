#!/bin/sh
# Saving and loading in a real window on a virtual X display: usage xvfb_saves.sh FARFOLD
# FARFOLD-STANDIN. A first run loads the stand-in's starting commander from the title, buys
# two units on the market page, saves the commander as TESTER and quits; a second run loads
# TESTER from the title: its market page (system, cash, hold, stock) must be the first run's
# pixel for pixel, and the file must be the 226 bytes of a commander. Exits 77 (skipped)
# without xvfb-run or xdotool.
set -u
farfold=$1
standin=$2
for tool in xvfb-run xdotool cmp; do
    command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done

keys="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
dir=$(mktemp -d)
# The player\'s own settings (keys, volume) stay out of the run, and the run\'s out of theirs.
export XDG_DATA_HOME="$dir/user"
trap 'rm -rf "$dir"' EXIT
"$standin" "$dir/game" >/dev/null || { echo "stand-in generator failed"; exit 1; }
"$standin" --seeds "$dir/seeds" >/dev/null || { echo "stand-in seeds failed"; exit 1; }
mkdir "$dir/saves" "$dir/shots1" "$dir/shots2"
cp "$dir/seeds/fuzz_commander/start.cdr" "$dir/saves/START.CDR"

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
# inside.sh FARFOLD DIR RUN: run 1 saves, run 2 loads.
dir=$2
run=$3
shots="$dir/shots$run"
"$1" --any-release --data "$dir/game" --saves "$dir/saves" --no-theme --shots "$shots" 2>/dev/null &
pid=$!
. "$XVFB_KEYS"
if ! find_window; then
    kill "$pid" 2>/dev/null
    wait "$pid"
    exit 1
fi
latest() { ls "$shots" | tail -n 1; }
# A key whose effect shows: waits (up to 20 s, however slow the machine) until a screenshot
# newer than the last one before the key differs from it.
step() {
    before=$(latest)
    xdotool key --window "$(window_now)" "$1"
    for _ in $(seq 40); do
        sleep 0.5
        now=$(latest)
        [ "$now" != "$before" ] && ! cmp -s "$shots/$now" "$shots/$before" && return 0
    done
    echo "run $run: the key $1 changed nothing on the screen"
}
# The newest screenshot once two in a row are the same (the page has settled), or after ten
# tries the newest one.
settled() {
    last=$(latest)
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 1
        now=$(latest)
        [ "$now" != "$last" ] && cmp -s "$shots/$now" "$shots/$last" && break
        last=$now
    done
    latest
}

sleep 1.5
step Return       # the opening picture gives way to the parade page
step Return       # the parade runs
step 4            # the title's load button: the parade stops under the box
settled >/dev/null
if [ "$run" = 1 ]; then
    step Return       # START, the only name
    step space        # docked
    step 2            # the market page
    step 9            # buy the selected good twice
    step 9
    key 2 1           # the page again, with the cash line back
    settled >"$dir/market1"
    step 7            # the save box, the commander's name offered
    for _ in 1 2 3 4 5 6 7 8; do key BackSpace 0.3; done
    for c in T E S T E R; do step "$c"; done
    step Return
    step space
else
    # The list shows the names in the folder's order: down to TESTER.
    for n in $(ls -U "$dir/saves"); do
        [ "$n" = TESTER.CDR ] && break
        step Down
    done
    settled >"$dir/list2"
    step Return
    step space
    step 2
    settled >"$dir/market2"
fi
step equal        # quit, and yes
key y 0.5
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
    echo "run $run: the quit question did not end the program"
    kill -TERM "$pid"
    wait "$pid"
    exit 1
fi
wait "$pid"
INSIDE
chmod +x "$dir/inside.sh"

for run in 1 2; do
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        XVFB_KEYS="$keys" xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/inside.sh" "$farfold" "$dir" "$run" ||
        { echo "run $run failed"; exit 1; }
done

fail=0
size=$(wc -c <"$dir/saves/TESTER.CDR" 2>/dev/null || echo 0)
[ "$size" = 226 ] || { echo "TESTER.CDR has $size bytes"; fail=1; }
[ "$(ls "$dir/saves" | wc -l)" = 2 ] || { echo "other files in the saves folder: $(ls "$dir/saves")"; fail=1; }
m1="$dir/shots1/$(cat "$dir/market1")"
m2="$dir/shots2/$(cat "$dir/market2")"
cmp -s "$m1" "$m2" || { echo "the loaded commander's market page differs from the saved one's"; fail=1; }
cmp -s "$dir/shots2/$(cat "$dir/list2")" "$m2" && { echo "the load list never showed"; fail=1; }
exit "$fail"
