#!/usr/bin/env bash
# Pictures of the ad overlay in a real window (Xvfb) with the Production
# set: the interstitial and the rewarded ad of each network. The second
# network serves only when the mediation network has nothing, so its
# pictures come from a copy of the assets in which the mediation network
# never fills. Each launch is a fresh install: Enter answers its consent
# dialog; then F9 shows a rewarded ad, F10 an interstitial.
#
#   scripts/ad-overlay-shots.sh BINARY OUTDIR
set -euo pipefail
bin=$1
out=$2
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 150); do [[ -s $work/displayfd ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/displayfd")"
export SDL_RENDER_DRIVER=software
unset SDL_VIDEODRIVER

cp -r "$src/assets" "$work/second-assets"
python3 - "$work/second-assets/scene/desktop_ads.json" <<'PY'
import json, sys
path = sys.argv[1]
ads = json.load(open(path))
for fmt in ("interstitial", "rewarded"):
    ads["mediation"][fmt]["fill"] = 0
    ads["secondNetwork"][fmt]["fill"] = 1
    ads["secondNetwork"][fmt]["errorRate"] = 0
json.dump(ads, open(path, "w"))
PY

# shot NAME ASSETS KEY: a fresh launch, the key once the first ads loaded,
# then a picture a few seconds into the ad.
shot() {
  local name=$1 assets=$2 key=$3
  rm -rf "$work/data"
  VORPLE_ASSETS=$assets "$bin" --data-dir "$work/data" --seed 3 --services production >"$work/$name.log" 2>&1 &
  game=$!
  local win=""
  for _ in $(seq 300); do
    win=$(xdotool search --onlyvisible --name '^vorple\.io$' 2>/dev/null | tail -1) && [[ -n $win ]] && break
    sleep 0.1
  done
  [[ -n $win ]] || { cat "$work/$name.log"; echo "FAIL: no window"; exit 1; }
  sleep 3
  xdotool key --window "$win" Return  # answers the consent dialog a fresh install opens with
  sleep 8  # the first requests go out 6 s in; the second network starts and loads by then too
  xdotool key --window "$win" "$key"
  sleep 2
  import -window root "$out/$name.png"
  kill -TERM "$game"
  wait "$game" || true
  game=""
  echo "$out/$name.png"
}

shot mediation-rewarded "$src/assets" F9
shot mediation-interstitial "$src/assets" F10
shot second-rewarded "$work/second-assets" F9
shot second-interstitial "$work/second-assets" F10
