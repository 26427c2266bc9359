#!/usr/bin/env bash
# `make install` staged into a temporary DESTDIR: every desktop file lands
# where a desktop looks for it, the menu entry and the software-centre
# description pass their validators, and the installed binary plays headless
# from its installed data (not the source tree's).
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix /usr/local >"$stage/install.log" || { cat "$stage/install.log"; fail "install"; }
root=$stage/usr/local
for f in bin/vorple share/vorple/scene/values.json share/applications/io.vorple.game.desktop \
         share/metainfo/io.vorple.game.metainfo.xml share/man/man6/vorple.6 \
         share/icons/hicolor/{64x64,128x128,256x256,512x512}/apps/io.vorple.game.png; do
  [[ -s $root/$f ]] || fail "missing $f"
done
desktop-file-validate "$root/share/applications/io.vorple.game.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/io.vorple.game.metainfo.xml" || fail "metainfo"

cd "$stage"
env -u VORPLE_ASSETS "$root/bin/vorple" --headless --frames 120 >"$stage/run.log" 2>&1 || { cat "$stage/run.log"; fail "installed run"; }
grep -q '^frames=120 ' "$stage/run.log" || fail "installed run printed no summary"
# It read the installed copy: spoiling that copy stops it, naming the file.
echo '{' >"$root/share/vorple/scene/values.json"
set +e
env -u VORPLE_ASSETS "$root/bin/vorple" --headless --frames 1 >"$stage/bad.log" 2>&1
code=$?
set -e
[[ $code -eq 2 ]] || fail "spoilt installed data: exit $code"
grep -q "$root/share/vorple/scene/values.json" "$stage/bad.log" || { cat "$stage/bad.log"; fail "message names the installed file"; }
echo ok
