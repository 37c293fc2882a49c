#!/bin/sh
# The title in a real window on a virtual X display: usage xvfb_title.sh FARFOLD FARFOLD-STANDIN.
# Screenshots (--shots) must show the opening picture, then the parade moving with its planet;
# keys sent with xdotool: Return skips the opening and the parade page's wait, "y" alone does
# nothing, Print Screen writes a 1600 x 1200 PNG beside the saves, the quit button's key ("-")
# asks its question and does not quit, and "y" then ends the program with status 0. Exits 77
# (skipped) without xvfb-run or xdotool.
set -u
farfold=$1
standin=$2
XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
. "$XVFB_KEYS"
need_tools xvfb-run xdotool od cmp
standin_release "$standin"
mkdir "$dir/shots"

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
shots=$3
. "$XVFB_KEYS"
start_program "$1" --any-release --data "$2" --saves "$2" --no-theme --shots "$shots"

sleep 1.5
opening=$(ls "$shots" | head -n 1)
key Return 1      # the opening picture gives way to the parade page
key Return 3      # the page's wait ends: the parade runs
first=$(latest)
sleep 3
last=$(latest)
fail=0
if [ -z "$opening" ] || [ "$first" = "$last" ]; then
    echo "too few screenshots: $(ls "$shots" | wc -l)"
    fail=1
else
    # The planet's middle (view 200, 60: screen 208, 69) in the header's 15 bytes' wake.
    at=$((15 + 3 * (69 * 320 + 208)))
    px() { od -An -tu1 -j "$at" -N 3 "$shots/$1" | tr -s ' '; }
    cmp -s "$shots/$opening" "$shots/$last" && { echo "the opening picture never left"; fail=1; }
    cmp -s "$shots/$first" "$shots/$last" && { echo "the parade does not move"; fail=1; }
    # The turning ship passes in front of the planet now and then: the colour seen there in
    # most of the parade's shots is the planet's, and it must be seen in at least half.
    ls "$shots" | awk -v a="$first" -v b="$last" '$0 >= a && $0 <= b' >"$shots.parade"
    while read -r f; do px "$f"; done <"$shots.parade" | sort | uniq -c | sort -rn | head -n 1 \
        >"$shots.common"
    seen=$(awk '{print $1}' "$shots.common")
    planet=$(sed 's/^ *[0-9]* //' "$shots.common")
    total=$(wc -l <"$shots.parade")
    [ $((2 * seen)) -ge "$total" ] || { echo "no planet at its place"; fail=1; }
    [ "$(px "$opening")" = "$planet" ] &&
        { echo "the parade's planet is the opening's colour"; fail=1; }
fi
key Print 1.5     # a screenshot beside the saves (here the game folder): a 1600 x 1200 PNG
png="$2/screenshots/shot-0001.png"
if [ ! -f "$png" ]; then
    echo "Print Screen wrote no $png"
    fail=1
elif [ "$(od -An -tx1 -j 12 -N 12 "$png" | tr -d ' \n')" != "4948445200000640000004b0" ]; then
    echo "the screenshot is not a 1600 x 1200 PNG"
    fail=1
fi
key y 1
alive || { echo "\"y\" alone ended the program"; exit 1; }
key minus 1.5
alive || { echo "the quit button quit without asking"; exit 1; }
key y 0.5
ends 10 "\"y\" to the quit question did not end the program"
status=$?
[ "$status" = 0 ] || echo "exit status $status"
[ "$fail" = 0 ] || exit 1
exit "$status"
INSIDE

run_in_xvfb "$dir/inside.sh" "$farfold" "$dir/game" "$dir/shots"
