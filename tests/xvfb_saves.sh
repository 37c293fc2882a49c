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
XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
. "$XVFB_KEYS"
need_tools xvfb-run xdotool cmp
standin_release "$standin"
"$standin" --seeds "$dir/seeds" >/dev/null || { echo "stand-in seeds failed"; exit 1; }
mkdir "$dir/saves" "$dir/shots1" "$dir/shots2"
cp "$dir/seeds/fuzz_commander/start.cdr" "$dir/saves/START.CDR"

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
# inside.sh FARFOLD DIR RUN: run 1 saves, run 2 loads.
dir=$2
run=$3
shots="$dir/shots$run"
. "$XVFB_KEYS"
start_program "$1" --any-release --data "$dir/game" --saves "$dir/saves" --no-theme \
    --shots "$shots" 2>/dev/null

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
ends 10 "run $run: the quit question did not end the program"
INSIDE

for run in 1 2; do
    run_in_xvfb "$dir/inside.sh" "$farfold" "$dir" "$run" || { echo "run $run failed"; exit 1; }
done

fail=0
size=$(wc -c <"$dir/saves/TESTER.CDR" 2>/dev/null || echo 0)
[ "$size" = 226 ] || { echo "TESTER.CDR has $size bytes"; fail=1; }
[ "$(ls "$dir/saves" | wc -l)" = 2 ] ||
    { echo "other files in the saves folder: $(ls "$dir/saves")"; fail=1; }
m1="$dir/shots1/$(cat "$dir/market1")"
m2="$dir/shots2/$(cat "$dir/market2")"
cmp -s "$m1" "$m2" ||
    { echo "the loaded commander's market page differs from the saved one's"; fail=1; }
cmp -s "$dir/shots2/$(cat "$dir/list2")" "$m2" && { echo "the load list never showed"; fail=1; }
exit "$fail"
