#!/bin/sh
# The browser test of the web build: usage
#   tests/web/run.sh WEB_BUILD_DIR NATIVE_BUILD_DIR [WINDOWS_BUILD_DIR]
# Installs puppeteer-core from npm into WEB_BUILD_DIR/browser-test (never a browser: it drives
# Debian's chromium, which scripts/web.sh installs), records the benchmark's flight session
# with the native program for the digest check, and runs browser.mjs (see there). With a
# Windows build at hand (and Wine), its timedemo of the same recording must give the same
# digest too: every build of the game ends the same recording in the same state. The native
# program's processor share is printed beside the browser's.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
windows=""
[ -n "${3:-}" ] && [ -d "$3" ] && windows=$(cd "$3" && pwd)
work="$web/browser-test"
mkdir -p "$work/node"
cp "$here/package.json" "$here/package-lock.json" "$here/browser.mjs" "$here/serve_site.mjs" "$work/node/"
(cd "$work/node" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
recording="$work/flight.ffr"
rm -f "$recording"
FARFOLD_BENCH_RECORDING="$recording" "$native/bench/bench_timedemo" --benchmark_min_time=0.001 >/dev/null
line=$("$native/farfold" --data "$native/standin-release" --timedemo "$recording")
echo "native timedemo: $line"
digest=$(echo "$line" | sed -n 's/.*digest \([0-9A-F]\{16\}\)$/\1/p')
[ -n "$digest" ] || { echo "FAIL the native timedemo printed no digest"; exit 1; }

if [ -n "$windows" ] && [ -f "$windows/farfold.exe" ] && command -v wine >/dev/null 2>&1; then
    # As in wine_checks.sh: one wineserver for the run, the prefix made ready first.
    export WINEPREFIX="$windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
    wineserver -p
    wineboot -i >/dev/null 2>&1 || true
    wline=$(timeout 600 wine "$windows/farfold.exe" --data "$native/standin-release" --timedemo "$recording" \
        2>/dev/null | tr -d '\r')
    wineserver -k 2>/dev/null || true
    echo "Windows timedemo: $wline"
    case "$wline" in
    *"digest $digest") echo "ok   the Windows build replays the native recording to the native digest" ;;
    *) echo "FAIL the Windows build's digest differs from the native one"; exit 1 ;;
    esac
fi

# The browser's processor share (printed among the figures) next to the native program's in
# the same places, for the record: a measurement, not a check.
if command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
    echo "native program's processor share, for comparison:"
    "$here/../../bench/cpu_share.sh" "$native/farfold" "$native/farfold-standin" 5 || true
fi
node "$work/node/browser.mjs" "$web/site" "$native/farfold" "$native/standin-release" "$recording" "$digest" "$work/out"
