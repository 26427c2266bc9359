#!/usr/bin/env bash
# Instructions per measured match frame under callgrind (the warm-up is not
# counted; a fixed 600 frames), at the default scene and at ten times its snakes and pellets,
# and their ratio: the stable figures on a shared machine.
#   bench/match/match_callgrind.sh [path/to/bench_match]
set -euo pipefail
bin=${1:-build/default/bench/bench_match}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# ir SCALE -> instructions per measured frame
ir() {
  local f="$out/cg.$1"
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredStep*' --callgrind-out-file="$f" \
    "$bin" --benchmark_filter="MatchFrameCounted/scale:$1/"  >"$f.log" 2>&1
  local total calls
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$f")
  # Frames: the calls MeasuredStep makes (every run the library made, the
  # first estimate too).
  # The function's compressed name "(id)" may first appear as a callee.
  calls=$(awk '/^c?fn=\([0-9]+\) .*MeasuredStep/ { id = $1; sub(/^c?fn=/, "", id) }
               /^fn=/ { in_ = (id != "" && $1 == "fn=" id) }
               in_ && /^calls=/ { split($1, a, "="); n += a[2] } END { print n + 0 }' "$f")
  echo $((total / calls))
}

i1=$(ir 1)
i10=$(ir 10)
printf 'instructions per match frame (callgrind): 1x %d, 10x %d, 10x / 1x %s\n' "$i1" "$i10" \
  "$(awk -v a="$i10" -v b="$i1" 'BEGIN { printf "%.2f", a / b }')"
