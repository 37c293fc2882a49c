# Shared by the window tests' inside scripts (sourced, with $pid the program's process): finding
# the program's window on the virtual display and sending it keys with xdotool.

# Waits up to 10 s for a window named Farfold; 1 after one line if none comes (or the program
# ends first).
find_window() {
    win=
    for _ in $(seq 1 20); do
        sleep 0.5
        win=$(xdotool search --name '^Farfold$' 2>/dev/null | head -n 1)
        [ -n "$win" ] && return 0
        kill -0 "$pid" 2>/dev/null || break
    done
    echo "no window named Farfold"
    return 1
}
alive() { kill -0 "$pid" 2>/dev/null; }
# The window as it is now: SDL may make it afresh while it picks its renderer, and a key
# sent to the id found first would be lost.
window_now() { now=$(xdotool search --name '^Farfold$' 2>/dev/null | tail -n 1); echo "${now:-$win}"; }
key() { xdotool key --window "$(window_now)" "$1"; sleep "$2"; }
hold() { xdotool keydown --window "$(window_now)" "$1"; sleep "$2"; xdotool keyup --window "$(window_now)" "$1"; }
