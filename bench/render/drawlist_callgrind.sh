#!/usr/bin/env bash
# Instructions per world draw-list fill under callgrind (every call of
# WorldRenderer::Render the fill benchmark makes, warm-up included), with
# everything on screen and at the match's spread: the stable figures on a
# shared machine.
#   bench/render/drawlist_callgrind.sh [path/to/bench_render]
set -euo pipefail
bin=${1:-build/default/bench/bench_render}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# ir SPREAD -> instructions per fill
ir() {
  local f="$out/cg.$1"
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='engine::WorldRenderer::Render*' \
    --callgrind-out-file="$f" "$bin" --benchmark_filter="BM_FillDrawListCounted/spread:$1/" >"$f.log" 2>&1
  local total
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$f")
  echo $((total / 203))  # 200 measured fills and 3 to warm up
}

a=$(ir 0)
s=$(ir 30)
printf 'instructions per world draw-list fill (callgrind): all on screen %d, match spread %d\n' "$a" "$s"
