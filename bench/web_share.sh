#!/bin/sh
# Where headless Chromium's processor time goes while the web build plays the stand-in's
# title (see web_share.mjs). Usage: bench/web_share.sh WEB_BUILD_DIR [SECONDS]
# after scripts/web.sh WEB_BUILD_DIR and once tests/web/run.sh (which installs puppeteer-core
# there). For wasm functions by name, relink the wasm with --profiling-funcs first, e.g.
#   emcmake cmake -B WEB_BUILD_DIR/wasm -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
#   cmake --build WEB_BUILD_DIR/wasm
set -eu
web=$(cd "$1" && pwd)
node_dir="$web/browser-test/node"
[ -d "$node_dir/node_modules/puppeteer-core" ] || { echo "run tests/web/run.sh $1 first"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
cp "$here/web_share.mjs" "$here/../tests/web/serve_site.mjs" "$node_dir/"
cd "$node_dir" && node web_share.mjs "$web/site" "${2:-5}"
