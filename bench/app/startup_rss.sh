#!/usr/bin/env bash
# Start-up memory of the game: the peak resident set of a headless run of one
# frame (median of five), beside the floor the shared libraries set: a
# program that does nothing, linked against the same libraries the game
# names, measured the same way.
#   bench/app/startup_rss.sh [path/to/vorple]
set -euo pipefail
bin=${1:-build/default/vorple}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# median_rss CMD... -> peak resident KiB, the median of five runs
median_rss() {
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%M' -o "$out/rss" "$@" >/dev/null 2>&1
    cat "$out/rss"
  done | sort -n | sed -n 3p
}

libs=()
while read -r lib; do libs+=("-l:$lib"); done < <(readelf -d "$bin" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
echo 'int main(void) { return 0; }' >"$out/floor.c"
cc "$out/floor.c" -o "$out/floor" -Wl,--no-as-needed "${libs[@]}"

game=$(median_rss "$bin" --headless --frames 1)
floor=$(median_rss "$out/floor")
printf 'start-up peak RSS (headless, 1 frame): %.1f MiB; the same libraries doing nothing: %.1f MiB; the game above that: %.1f MiB\n' \
  "$(awk -v k="$game" 'BEGIN { print k / 1024 }')" "$(awk -v k="$floor" 'BEGIN { print k / 1024 }')" \
  "$(awk -v a="$game" -v b="$floor" 'BEGIN { print (a - b) / 1024 }')"
