#!/bin/sh
# A game recorded in a real window on a virtual X display and replayed in the window: usage
# xvfb_replay.sh FARFOLD FARFOLD-STANDIN. Keys from xdotool start a game, launch, roll and
# quit through the pause while --record writes the recording and --shots the screenshots;
# then --replay plays the recording in the window with no key pressed, and its screenshots
# must be the run's, frame for frame. A timedemo of the same recording prints its line.
# Exits 77 (skipped) without xvfb-run or xdotool.
set -u
farfold=$1
standin=$2
XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
. "$XVFB_KEYS"
need_tools xvfb-run xdotool cmp
standin_release "$standin"
mkdir "$dir/saves" "$dir/run" "$dir/replay"

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
farfold=$1
dir=$2
. "$XVFB_KEYS"

start_program "$farfold" --data "$dir/game" --saves "$dir/saves" --no-theme --speaker \
    --shots "$dir/run" --record "$dir/run.ffr"
sleep 1.5
key Return 1      # the opening picture gives way to the parade page
key Return 2      # the parade runs
key space 2       # a new game, docked
key F1 3          # out through the launch tunnel
hold Left 1       # roll
hold a 1          # faster
key Escape 1      # the pause, its quit button, and yes
key equal 1
key y 0.5
ends 20 "the recorded run did not quit" || { echo "the recorded run failed"; exit 1; }

# The replay takes as long as the run did; the window gets no keys.
start_program "$farfold" --data "$dir/game" --saves "$dir/saves" --shots "$dir/replay" \
    --replay "$dir/run.ffr"
ends 80 "the replay did not end" || { echo "the replay failed"; exit 1; }
INSIDE

run_in_xvfb "$dir/inside.sh" "$farfold" "$dir" || exit 1

fail=0
run=$(ls "$dir/run" | wc -l)
replay=$(ls "$dir/replay" | wc -l)
echo "$run screenshots of the run, $replay of the replay"
[ "$run" -ge 10 ] || { echo "too few screenshots of the run"; fail=1; }
[ "$run" = "$replay" ] || { echo "the replay took another number of screenshots"; fail=1; }
for shot in $(ls "$dir/run"); do
    cmp -s "$dir/run/$shot" "$dir/replay/$shot" || { echo "$shot differs in the replay"; fail=1; }
done
[ -n "$(ls "$dir/saves")" ] &&
    { echo "the replay wrote into the saves folder: $(ls "$dir/saves")"; fail=1; }

line=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$farfold" --data "$dir/game" --timedemo "$dir/run.ffr")
echo "$line"
timedemo='^[0-9]+ frames, [0-9.]+ s, [0-9.]+ frames a second, digest [0-9A-F]{16}$'
echo "$line" | grep -Eq "$timedemo" ||
    { echo "no timedemo line"; fail=1; }
exit "$fail"
