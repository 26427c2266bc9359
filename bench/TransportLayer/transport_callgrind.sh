#!/usr/bin/env bash
# Instructions per match frame with and without the service layer, and their
# ratio (the stable figure on a shared machine).
#   bench/TransportLayer/transport_callgrind.sh [path/to/bench_transport]
set -euo pipefail
bin=${1:-build/default/bench/bench_transport}
per_call=$(dirname "$0")/../support/callgrind_per_call.sh
without=$(bash "$per_call" "$bin" 'MatchFrameServices/services:0$' MeasuredServiceStep)
with=$(bash "$per_call" "$bin" 'MatchFrameServices/services:1$' MeasuredServiceStep)
printf 'instructions per match frame (callgrind): without services %d, with %d, with / without %s\n' "$without" \
  "$with" "$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.4f", a / b }')"
