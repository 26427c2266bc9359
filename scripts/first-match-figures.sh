#!/usr/bin/env bash
# The play-quality figures of a build, each from headless runs:
#  - the newcomer's first match over SEEDS seeded runs from fresh records:
#    the share that died within 5 s of the first heading and the median
#    survival (a first match still running at the end counts its length);
#  - the patrolling bot of --ai-report over ten minutes, seeds 1-4: player
#    deaths, AI edge deaths and pellets per AI-minute;
#    and what each player death came from (cut off in front, turned into a
#    tail, ran into one it had seen for half a second, head-on, the zone);
#  - pellets in the player's view over a ten-minute match of the simple bot,
#    seeds 1-3.
# Usage: scripts/first-match-figures.sh [BINARY] (default build/default/vorple)
set -euo pipefail
bin=${1:-build/default/vorple}
seeds=${SEEDS:-200}
jobs=${JOBS:-6}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c "'$bin' --headless --bot newcomer --frames 10800 --seed {} > '$out/n{}.txt' 2>/dev/null"
grep -h '^first_match_s=' "$out"/n*.txt | tr ' ' '\n' | awk -F= '
  $1 == "first_match_s" { n++; s = $2 + 0; print s > "/dev/stderr" }
  $1 == "first_match_ended" { ended = $2 }
  $1 == "first_death_after_heading_s" { if (ended == 1 && $2 + 0 <= 5) quick++ }
  END { printf "newcomer_first_matches=%d died_within_5s_of_heading=%.1f%%", n, 100 * quick / n }' 2>"$out/survival"
sort -n "$out/survival" | awk '{ s[NR] = $1 } END { printf " median_first_match_s=%.1f p10_first_match_s=%.1f\n", s[int((NR + 1) / 2)], s[int(NR / 10) + 1] }'

for s in 1 2 3 4; do
  "$bin" --headless --ai-report --frames 36000 --seed "$s" > "$out/a$s.txt" &
done
for s in 1 2 3; do
  "$bin" --headless --bot --frames 36000 --seed "$s" > "$out/b$s.txt" &
done
wait
for s in 1 2 3 4; do
  awk -v seed="$s" '
    /^player_spawns=/ { split($2, d, "="); deaths = d[2] }
    /^ai_deaths=/ && /per_minute/ { for (i = 1; i <= NF; i++) { split($i, kv, "="); a[kv[1]] = kv[2] } }
    /^ai_outside_warning_edge_share=/ { split($0, e, "="); edge = e[2] }
    /^ai_pellets_eaten=/ { split($2, p, "="); ppm = p[2] }
    /^player_deaths_judged/ { sub(/^player_deaths_judged /, ""); judged = $0 }
    END { printf "patrol seed=%s player_deaths_per_10min=%s ai_deaths=%s edge_share=%s tail_crash=%s culled=%s ai_pellets_per_minute=%s\n  player deaths: %s\n",
          seed, deaths, a["ai_deaths"], edge, a["tail_crash"], a["culled"], ppm, judged }' "$out/a$s.txt"
done
for s in 1 2 3; do
  grep -h '^view_pellets' "$out/b$s.txt" | sed "s/^/simple_bot seed=$s /"
done
