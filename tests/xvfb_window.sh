#!/bin/sh
# Opens the real window on a virtual X display: usage xvfb_window.sh FARFOLD FARFOLD-STANDIN.
# Checks that a window named "Farfold" appears, closes the program the way a desktop session
# ending would (SIGTERM, which SDL turns into a quit request: there is no window manager under
# xvfb-run to deliver Alt+F4), and expects exit status 0. Exits 77 (skipped) without the tools.
set -u
farfold=$1
standin=$2
XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
. "$XVFB_KEYS"
need_tools xvfb-run xdotool
standin_release "$standin"

# Inside the virtual display: start the program, find its window, end it, report its status.
cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
. "$XVFB_KEYS"
start_program "$1" --any-release --data "$2" --saves "$2" --no-theme
sleep 1
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" = 0 ] || echo "exit status $status"
exit "$status"
INSIDE

run_in_xvfb "$dir/inside.sh" "$farfold" "$dir/game"
