#!/bin/sh
# The Windows build under Wine, against the Linux build: usage
#   wine_checks.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# --version and --help print what the Linux program prints; with no game the program names
# the missing game and every place it looked once, in Windows' words and separators, and
# exits 1; the stand-in release made by the Windows generator is the Linux one byte for byte,
# whether into a folder named with letters beyond the ANSI code page or, given no folder, into
# the per-user data folder, and the program plays from each; it runs a few seconds from a game
# folder whose name has non-ASCII letters and writes the same screenshots as the Linux
# program, and so it does for a key pressed in a real window (under Xvfb, where xvfb-run and
# xdotool are at hand), where the load list also offers a read-only game folder's commanders
# beside the per-user saves folder's; the files module writes, replaces, lists and reads
# commanders in such folders.
set -u
win=$(cd "$1" && pwd)
lin=$(cd "$2" && pwd)
seconds=${WINE_RUN_SECONDS:-6}

export WINEPREFIX="$win/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine maps Unix file names to Windows ones through the locale: non-ASCII names need UTF-8.
export LANG=C.UTF-8
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY

dir=$(mktemp -d)
# One wineserver for every check; it goes when the checks end.
wineserver -p
trap 'wineserver -k 2>/dev/null; rm -rf "$dir"' EXIT
started=$(date +%s)
wineboot -i >/dev/null 2>&1
echo "Wine prefix ready in $(($(date +%s) - started)) s"

passed=0
failed=0
check() {
    if [ "$1" = 0 ]; then
        passed=$((passed + 1))
        printf "ok   %s\n" "$2"
    else
        failed=$((failed + 1))
        printf "FAIL %s\n" "$2"
    fi
}

exe="$win/farfold.exe"
# Windows writes text with CR LF line ends; the words must be the Linux program's.
run_win() { timeout 60 wine "$@" 2>"$dir/err" | tr -d '\r'; }

[ "$(run_win "$exe" --version)" = "$("$lin/farfold" --version)" ]
check $? "--version prints as on Linux"
[ "$(run_win "$exe" --help)" = "$("$lin/farfold" --help)" ]
check $? "--help prints as on Linux"

# The per-user data folder, where the game is looked for last: none there yet. Its name is
# one whatever its case, as on Windows (the saves folder's parent is "Farfold").
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"
rm -rf "$appdata/farfold" "$appdata/Farfold"

# No game: an empty current folder, and none beside the program either.
mkdir "$dir/empty"
(cd "$dir/empty" && timeout 60 wine "$exe" >/dev/null 2>"$dir/err")
status=$?
tr -d '\r' <"$dir/err" >"$dir/no-game"
[ "$status" = 1 ] && grep -q "ORVAX.EXE was not found in this program's folder" "$dir/no-game"
check $? "with no game it names the missing ORVAX.EXE and exits 1 (status $status)"
# Every place once, the per-user folder too; a Windows player is told of the generator, and
# no path mixes separators (the message has no / at all).
[ "$(grep -c "original\\\\ or your own data folder (C:\\\\users\\\\.*\\\\farfold)" "$dir/no-game")" = 1 ] &&
    ! grep -q "Looked in" "$dir/no-game" && grep -q "farfold-standin.exe" "$dir/no-game" &&
    ! grep -q "scripts/play.sh" "$dir/no-game" && ! grep -q / "$dir/no-game"
check $? "the message names each place once, the generator, and Windows' separators alone"
grep -v "^$" "$dir/no-game" | sed 's/^/     /'

diff -r "$win/standin-release" "$lin/standin-release" >/dev/null
check $? "the Windows generator's stand-in release is the Linux one byte for byte"

# The generator takes its folder in the wide form, so names beyond the ANSI code page are
# made as given; the game plays from each.
for name in "Jeux – Partie" "東京"; do
    timeout 60 wine "$win/farfold-standin.exe" "$dir/$name" </dev/null >/dev/null 2>"$dir/err"
    diff -r "$dir/$name" "$lin/standin-release" >/dev/null
    check $? "the generator writes the release into a new folder named $name"
    timeout "$seconds" wine "$exe" --data "$dir/$name" --no-theme >/dev/null 2>&1
    check $(($? != 124)) "the game plays from $name"
done

# Given no folder (a double click), the generator writes into the per-user data folder and
# says so in one line; the game then plays from there with nothing given.
timeout 60 wine "$win/farfold-standin.exe" </dev/null >"$dir/said-crlf" 2>"$dir/err"
status=$?
tr -d '\r' <"$dir/said-crlf" >"$dir/said"
[ "$status" = 0 ] && [ "$(wc -l <"$dir/said")" = 1 ] &&
    grep -q "^The stand-in release is in C:\\\\users\\\\.*\\\\farfold, where Farfold finds it.$" "$dir/said" &&
    diff -r "$appdata/farfold" "$lin/standin-release" >/dev/null
check $? "with no folder it writes the release into the per-user data folder: $(cat "$dir/said")"
(cd "$dir/empty" && timeout "$seconds" wine "$exe" --no-theme >/dev/null 2>&1)
check $(($? != 124)) "and the game plays from there with no folder given"
rm -rf "$appdata/farfold" "$appdata/Farfold"

# The same run on both: no keys, so both show the title's opening from the first frame on.
game="$dir/Partie de Zoë – Ærø"
cp -r "$lin/standin-release" "$game"
wshots="$dir/Écrans – 東京"
mkdir "$wshots" "$dir/shots-lin"
run() {
    timeout "$seconds" "$@" --any-release --data "$game" --no-theme >/dev/null 2>&1
    [ $? = 124 ]
}
run wine "$exe" --shots "$wshots"
check $? "runs for $seconds s from a game folder with non-ASCII letters in its name"
run "$lin/farfold" --shots "$dir/shots-lin"
shots=0
same=1
for f in $(ls "$wshots"); do
    [ -f "$dir/shots-lin/$f" ] || continue
    shots=$((shots + 1))
    cmp -s "$wshots/$f" "$dir/shots-lin/$f" || same=0
done
[ "$shots" -ge 2 ] && [ "$same" = 1 ]
check $? "its $shots screenshots (into a non-ASCII folder) are the Linux program's frames"

# The same key script on both in a real window: the opening picture, Return, the parade's
# page. Frames are taken by --shots (every 25th), so their count depends on the pace: what
# must agree is the sequence of different frames.
if command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
    cat >"$dir/keys.sh" <<'KEYS'
#!/bin/sh
"$@" &
pid=$!
win=
for _ in $(seq 40); do
    sleep 0.5
    win=$(xdotool search --name '^Farfold$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
done
# The first frames are presented some time after the window appears (under Wine above all).
sleep 4
[ -n "$win" ] && xdotool key --window "$win" Return
sleep 4
kill "$pid"
wait "$pid"
KEYS
    chmod +x "$dir/keys.sh"
    frames() {
        out="$dir/$1"
        shift
        mkdir "$out"
        ( unset SDL_VIDEODRIVER
          SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1024x768x24" "$dir/keys.sh" "$@" \
              --any-release --data "$game" --no-theme --shots "$out" ) >/dev/null 2>&1
    }
    frames keys-win wine "$exe"
    frames keys-lin "$lin/farfold"
    distinct() { for f in $(ls "$dir/$1"); do cksum <"$dir/$1/$f"; done | uniq; }
    distinct keys-win >"$dir/keys-win.txt"
    distinct keys-lin >"$dir/keys-lin.txt"
    [ "$(wc -l <"$dir/keys-win.txt")" -ge 2 ] && cmp -s "$dir/keys-win.txt" "$dir/keys-lin.txt"
    check $? "with keys in a real window it shows the Linux program's frames, in order"
else
    echo "no xvfb-run or xdotool: the key script is not run"
fi

if command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
    FARFOLD_WINE=1 "$(dirname "$0")/xvfb_load_list.sh" "$exe" "$lin/farfold-standin" >"$dir/list.log" 2>&1
    status=$?
    [ "$status" = 77 ] && echo "skipped: the load list over two folders ($(tail -n 1 "$dir/list.log"))"
    [ "$status" = 77 ] || check "$status" "the load list offers the per-user folder's and the read-only game folder's commanders"
    [ "$status" = 0 ] || grep -v XGetInputFocus "$dir/list.log" | sed 's/^/     /'
    # It ran its own Wine server: one for the checks again.
    wineserver -p
fi

mkdir "$dir/files"
timeout 60 wine "$win/farfold-files-check.exe" "$dir/files" | tr -d '\r' >"$dir/files.log"
grep -qx "[0-9]* passed, 0 failed" "$dir/files.log"
check $? "files module with non-ASCII folders (save, replace, list, load)"
grep -v "^ok" "$dir/files.log"

echo "Wine: $passed passed, $failed failed"
[ "$failed" = 0 ]
