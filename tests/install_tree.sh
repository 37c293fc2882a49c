#!/bin/sh
# The installed tree: usage install_tree.sh BUILD_DIR. Installs into a temporary prefix and
# expects exactly the program, its desktop entry, its AppStream metadata, its icon and its
# manual page, then has each checked by its own validator. Exits 77 (skipped) when the tree
# is right but a validator is missing.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }

id=org.farfold.Farfold
want="bin/farfold
share/applications/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/man/man6/farfold.6
share/metainfo/$id.metainfo.xml"
got=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$got" != "$want" ]; then
    echo "installed:"; echo "$got"; echo "expected:"; echo "$want"
    exit 1
fi
[ -x "$prefix/bin/farfold" ] || { echo "bin/farfold is not executable"; exit 1; }
grep -q '@PROJECT_VERSION@' "$prefix/share/metainfo/$id.metainfo.xml" "$prefix/share/man/man6/farfold.6" &&
    { echo "the version was not filled in"; exit 1; }

fail=0
missing=""
if command -v desktop-file-validate >/dev/null 2>&1; then
    out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1)
    [ -z "$out" ] || { echo "$out"; fail=1; }
else
    missing="$missing desktop-file-validate"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$prefix/as.log" 2>&1 ||
        { cat "$prefix/as.log"; fail=1; }
else
    missing="$missing appstreamcli"
fi
if command -v groff >/dev/null 2>&1; then
    out=$(groff -man -ww -z "$prefix/share/man/man6/farfold.6" 2>&1)
    [ -z "$out" ] || { echo "$out"; fail=1; }
else
    missing="$missing groff"
fi
[ "$fail" = 0 ] || exit 1
[ -z "$missing" ] || { echo "not validated, no:$missing"; exit 77; }
exit 0
