#!/bin/sh
# Opens the real window on a virtual X display: usage xvfb_window.sh FARFOLD FARFOLD-STANDIN.
# Checks that a window named "Farfold" appears, closes the program the way a desktop session
# ending would (SIGTERM, which SDL turns into a quit request: there is no window manager under
# xvfb-run to deliver Alt+F4), and expects exit status 0. Exits 77 (skipped) without the tools.
set -u
farfold=$1
standin=$2
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done

dir=$(mktemp -d)
# The player\'s own settings (keys, volume) stay out of the run, and the run\'s out of theirs.
export XDG_DATA_HOME="$dir/user"
trap 'rm -rf "$dir"' EXIT
"$standin" "$dir/game" >/dev/null || { echo "stand-in generator failed"; exit 1; }

# Inside the virtual display: start the program, find its window, end it, report its status.
cat >"$dir/inside.sh" <<'INSIDE'
#!/bin/sh
"$1" --any-release --data "$2" --saves "$2" --no-theme &
pid=$!
found=0
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
    sleep 0.5
    if xdotool search --name '^Farfold$' >/dev/null 2>&1; then
        found=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
done
if [ "$found" != 1 ]; then
    echo "no window named Farfold"
    kill "$pid" 2>/dev/null
    wait "$pid"
    exit 1
fi
sleep 1
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" = 0 ] || echo "exit status $status"
exit "$status"
INSIDE
chmod +x "$dir/inside.sh"

# The X11 display stack (libdbus, the GL driver) keeps allocations to process exit, which the
# leak checker of a sanitizer build would report; our own code is leak-checked by the
# dummy-driver runs.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/inside.sh" "$farfold" "$dir/game"
