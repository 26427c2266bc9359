#!/usr/bin/env bash
# Instructions per call of one function under callgrind, counting only what
# runs inside it (so a benchmark's warm-up is left out):
#   bench/support/callgrind_per_call.sh BINARY FILTER FUNCTION
set -euo pipefail
bin=$1 filter=$2 fn=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
f="$out/cg"
valgrind --tool=callgrind --collect-atstart=no --toggle-collect="*$fn*" --callgrind-out-file="$f" \
  "$bin" --benchmark_filter="$filter" --benchmark_min_time=0.05 >"$f.log" 2>&1
total=$(awk '/^(summary|totals):/ {print $2; exit}' "$f")
calls=$(awk -v name="$fn" '$0 ~ "^c?fn=\\([0-9]+\\) .*" name { id = $1; sub(/^c?fn=/, "", id) }
             /^fn=/ { in_ = (id != "" && $1 == "fn=" id) }
             in_ && /^calls=/ { split($1, a, "="); n += a[2] } END { print n + 0 }' "$f")
echo $((total / calls))
