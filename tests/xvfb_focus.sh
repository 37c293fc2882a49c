#!/bin/sh
# Leaving the window in flight pauses the game, in a real window on a virtual X display: usage
# xvfb_focus.sh FARFOLD FARFOLD-STANDIN. A new game is launched; then another window takes the
# keyboard's focus, and the view must stand still (paused) until the player comes back and
# presses space, when it moves again. Exits 77 (skipped) without xvfb-run, xdotool or
# xmessage.
set -u
farfold=$1
standin=$2
XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
. "$XVFB_KEYS"
need_tools xvfb-run xdotool xmessage cmp
standin_release "$standin"
mkdir "$dir/shots" "$dir/stages"

cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
shots=$3
stages=$4
. "$XVFB_KEYS"
start_program "$1" --any-release --data "$2" --saves "$2" --no-theme --speaker --shots "$shots"
# The view's rows (9..132) of the latest screenshot.
view() { tail -c +16 "$shots/$(latest)" | head -c $((133 * 960)) | tail -c $((124 * 960)); }
fail=0

sleep 1.5
key Return 1
key Return 2.5
key space 2.5     # a new game, docked
key F1 4          # launched: the stardust moves past
view >"$stages/a"; sleep 1; view >"$stages/b"
cmp -s "$stages/a" "$stages/b" && { echo "the view stands still in flight"; fail=1; }
xmessage -name elsewhere "another window" &
other=$!
for _ in $(seq 1 20); do
    w=$(xdotool search --name '^elsewhere$' 2>/dev/null | head -n 1)
    [ -n "$w" ] && break
    sleep 0.3
done
if [ -z "$w" ]; then
    echo "the other window did not come"
    fail=1
else
    xdotool windowfocus --sync "$w"
    sleep 2
    view >"$stages/c"; sleep 2; view >"$stages/d"
    cmp -s "$stages/c" "$stages/d" ||
        { echo "the game flew on after the window lost the focus"; fail=1; }
    xdotool windowfocus --sync "$(window_now)"
    sleep 1
    view >"$stages/e"
    cmp -s "$stages/c" "$stages/e" || { echo "coming back ended the pause by itself"; fail=1; }
    key space 2
    view >"$stages/f"; sleep 1; view >"$stages/g"
    cmp -s "$stages/f" "$stages/g" && { echo "space did not end the pause"; fail=1; }
fi
kill "$other" 2>/dev/null
kill -TERM "$pid"
wait "$pid"
exit "$fail"
INSIDE

run_in_xvfb "$dir/inside.sh" "$farfold" "$dir/game" "$dir/shots" "$dir/stages"
