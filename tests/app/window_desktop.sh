#!/usr/bin/env bash
# The game in a real X window (Xvfb, no window manager): no display is an
# error with exit 2; each launch without --seed plays a fresh match and
# --seed is kept; F11 fills the screen with a window of the screen's size and
# F11 again brings the windowed placement back; size, position and
# fullscreen are what the next launch opens with.
set -euo pipefail
bin=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [[ -n $game ]] && { kill -0 "$game" 2>/dev/null && echo "(the game is running)" || echo "(the game has ended)"; }
  for f in "$work"/*.log; do echo "== $f"; cat "$f"; done
  exit 1
}

# No display at all.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$work/data" >"$work/nodisplay.log" 2>&1
code=$?
set -e
[[ $code -eq 2 ]] || fail "no display: exit $code"
grep -qx "vorple: no display (set DISPLAY, or use --headless or --screenshot)" "$work/nodisplay.log" ||
  fail "no display: message"

exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 150); do [[ -s $work/displayfd ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/displayfd")"
export SDL_RENDER_DRIVER=software
unset SDL_VIDEODRIVER

# Starts the game; sets $game and $win.
launch() {
  "$bin" --data-dir "$work/data" "$@" >"$work/game$launches.log" 2>&1 &
  game=$!
  # The window is final once the match is built (making the renderer may
  # replace the first X window SDL opens).
  for _ in $(seq 300); do grep -q 'Match seed' "$work/game$launches.log" && break; sleep 0.1; done
  grep -q 'Match seed' "$work/game$launches.log" || fail "the match did not start"
  launches=$((launches + 1))
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^vorple\.io$' | tail -1) || fail "no window"
}
# A key to the game's window, looked up afresh.
key() {
  win=$(xdotool search --onlyvisible --name '^vorple\.io$' | tail -1)
  xdotool key --window "$win" "$1"
}
quit() {
  kill -TERM "$game"  # SDL turns it into a quit: the game closes as from the close button
  wait "$game" || fail "exit code $?"
  game=""
}
# The window's geometry; the window is looked up again when its id has gone
# (SDL may make a new X window when the fullscreen state changes).
geometry() {
  local g
  g=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ') || true
  if [[ -z $g ]]; then
    win=$(xdotool search --onlyvisible --name '^vorple\.io$' 2>/dev/null | head -1) || true
  fi
  echo "$g"
}
# Waits until the geometry is $1.
expect_geometry() {
  for _ in $(seq 160); do [[ $(geometry) == "$1" ]] && return 0; sleep 0.05; done
  fail "geometry '$(geometry)', wanted '$1'"
}
launches=0

launch
expect_geometry "X=160 Y=90 WIDTH=1280 HEIGHT=720 "
xdotool windowmove "$win" 40 30
xdotool windowsize "$win" 1000 600
expect_geometry "X=40 Y=30 WIDTH=1000 HEIGHT=600 "
key F11
expect_geometry "X=0 Y=0 WIDTH=1600 HEIGHT=900 "
key F11
expect_geometry "X=40 Y=30 WIDTH=1000 HEIGHT=600 "
quit

launch
expect_geometry "X=40 Y=30 WIDTH=1000 HEIGHT=600 "
key alt+Return
expect_geometry "X=0 Y=0 WIDTH=1600 HEIGHT=900 "
quit

launch --seed 12345
expect_geometry "X=0 Y=0 WIDTH=1600 HEIGHT=900 "
key F11
expect_geometry "X=40 Y=30 WIDTH=1000 HEIGHT=600 "
quit

seeds=$(grep -ho 'Match seed [0-9]*' "$work"/game*.log | awk '{print $3}' | tr '\n' ' ')
read -r a b c <<<"$seeds"
[[ -n ${c:-} ]] || fail "seeds logged: '$seeds'"
[[ $a != "$b" ]] || fail "two launches played the same match ($a)"
[[ $c == 12345 ]] || fail "--seed 12345 played seed $c"
echo "ok"
