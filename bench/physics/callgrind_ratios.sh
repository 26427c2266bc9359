#!/usr/bin/env bash
# Instruction counts per frame of the arena workload under callgrind, the
# stable figure on a shared machine, and the ratios the physics goals name.
# Collection is on only during the measured frames (bench_physics --run).
#   bench/physics/callgrind_ratios.sh [path/to/bench_physics]
set -euo pipefail
bin=${1:-build/default/bench/bench_physics}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# ir BACKEND SCALE MODE WARM FRAMES -> instructions per measured frame
ir() {
  local f="$out/cg.$1.$2.$3"
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$f" "$bin" --run "$@" >"$f.log" 2>&1
  local total measured
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$f")
  measured=$(awk '/^measured/ {print $2}' "$f.log")
  echo $((total / measured))
}

v1=$(ir vorple 1 all 120 100)
w1=$(ir box2d-world 1 all 120 100)
t1=$(ir box2d-tree 1 all 120 100)
v10=$(ir vorple 10 all 30 10)
w10=$(ir box2d-world 10 all 30 10)
t10=$(ir box2d-tree 10 all 30 10)
vt=$(ir vorple 1 turn 120 100)
vn=$(ir vorple 1 normal 120 100)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
printf 'instructions per frame (callgrind)\n'
printf '  %-12s %12s %12s\n' backend 1x 10x
printf '  %-12s %12d %12d\n' vorple "$v1" "$v10" box2d-world "$w1" "$w10" box2d-tree "$t1" "$t10"
printf '  vorple, every snake turns %d, no snake turns %d\n' "$vt" "$vn"
printf 'ratios\n'
printf '  vorple / box2d-world, 1x           %s  (goal <= 0.125)\n' "$(ratio "$v1" "$w1")"
printf '  vorple / box2d-tree, 1x            %s  (goal <= 0.30)\n' "$(ratio "$v1" "$t1")"
printf '  vorple / box2d-world, 10x          %s\n' "$(ratio "$v10" "$w10")"
printf '  vorple / box2d-tree, 10x           %s\n' "$(ratio "$v10" "$t10")"
printf '  vorple per collider, 10x / 1x      %s  (goal <= 1.2; 10x has 9.98x the colliders)\n' \
  "$(awk -v a="$v10" -v b="$v1" 'BEGIN { printf "%.3f", (a / 20604) / (b / 2064) }')"
printf '  vorple turn frame / normal frame   %s  (goal <= 1.3)\n' "$(ratio "$vt" "$vn")"
