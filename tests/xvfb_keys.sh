# Shared by the window tests (sourced, POSIX sh). Outside the virtual display: the tools a test
# needs, the stand-in release in a fresh folder, and the test's inside script run under
# xvfb-run. Inside it (sourced again from $XVFB_KEYS, with $pid the program's process and
# $shots the folder of its screenshots): finding the program's window, sending it keys with
# xdotool, reading its screenshots and waiting for it to end.
#
# A test sources it as
#     XVFB_KEYS="$(cd "$(dirname "$0")" && pwd)/xvfb_keys.sh"
#     . "$XVFB_KEYS"

# ---- outside the virtual display

# Exits 77 (the test skipped) after one line when one of the tools named is missing.
need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
    done
}

# A fresh folder $dir, removed at exit, holding the stand-in release in $dir/game written by the
# generator $1. The player's own settings (keys, volume) stay out of the run, and the run's out
# of theirs: the per-user data folder is $dir/user.
standin_release() {
    dir=$(mktemp -d)
    export XDG_DATA_HOME="$dir/user"
    trap 'rm -rf "$dir"' EXIT
    "$1" "$dir/game" >/dev/null || { echo "stand-in generator failed"; exit 1; }
}

# Runs the inside script $1, with the arguments after it, on a virtual display: the program's
# video driver is $xvfb_video (x11 unless set), its sound silent. Gives the script's status.
# The X11 display stack (libdbus, the GL driver) keeps allocations to process exit, which the
# leak checker of a sanitizer build would report; our own code is leak-checked by the
# dummy-driver runs.
run_in_xvfb() {
    chmod +x "$1"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_VIDEODRIVER="${xvfb_video:-x11}" SDL_AUDIODRIVER=dummy XVFB_KEYS="$XVFB_KEYS" \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}

# ---- inside: the program's window

# Waits up to 10 s for a window named Farfold. When none comes (or the program ends first),
# says so and ends the program and the script (status 1).
find_window() {
    win=
    for _ in $(seq 1 20); do
        sleep 0.5
        win=$(xdotool search --name '^Farfold$' 2>/dev/null | head -n 1)
        [ -n "$win" ] && return 0
        kill -0 "$pid" 2>/dev/null || break
    done
    echo "no window named Farfold"
    kill "$pid" 2>/dev/null
    wait "$pid"
    exit 1
}
# Starts the program (the command and its arguments given) in the background as $pid and waits
# for its window as find_window does. Its standard error goes where the call's goes.
start_program() {
    "$@" &
    pid=$!
    find_window
}
alive() { kill -0 "$pid" 2>/dev/null; }
# The window as it is now: SDL may make it afresh while it picks its renderer, and a key
# sent to the id found first would be lost.
window_now() {
    now=$(xdotool search --name '^Farfold$' 2>/dev/null | tail -n 1)
    echo "${now:-$win}"
}
# A key pressed, then $2 seconds for its effect.
key() { xdotool key --window "$(window_now)" "$1"; sleep "$2"; }
# A key held down for $2 seconds.
hold() {
    xdotool keydown --window "$(window_now)" "$1"
    sleep "$2"
    xdotool keyup --window "$(window_now)" "$1"
}

# Waits up to $1 half-seconds for the program to end, and gives its exit status; when it does
# not end, says $2, ends it and gives 1.
ends() {
    for _ in $(seq 1 "$1"); do
        alive || break
        sleep 0.5
    done
    if alive; then
        echo "$2"
        kill -TERM "$pid"
        wait "$pid"
        return 1
    fi
    wait "$pid"
}

# ---- inside: the screenshots in $shots

latest() { ls "$shots" | tail -n 1; }
# The next screenshot after the newest one now (waits up to 10 s).
next_shot() {
    from=$(latest)
    for _ in $(seq 20); do
        sleep 0.5
        now=$(latest)
        [ -n "$now" ] && [ "$now" != "$from" ] && break
    done
    latest
}
# Whether the screen stands still: two screenshots in a row the same.
still() {
    a=$(next_shot)
    b=$(next_shot)
    [ "$a" != "$b" ] && cmp -s "$shots/$a" "$shots/$b"
}
# The newest screenshot once the page has settled (or after twenty tries the newest one).
settled() {
    for _ in $(seq 20); do
        still && break
    done
    latest
}
# A key whose effect shows: waits (up to 30 s, however slow the machine) until a screenshot
# newer than the last one before the key differs from it; the run ends when none does.
step() {
    before=$(latest)
    xdotool key --window "$(window_now)" "$1"
    for _ in $(seq 60); do
        sleep 0.5
        now=$(latest)
        [ -n "$now" ] && [ "$now" != "$before" ] && ! cmp -s "$shots/$now" "$shots/$before" &&
            return 0
    done
    echo "the key $1 changed nothing on the screen (after $before)"
    kill "$pid"
    exit 1
}
