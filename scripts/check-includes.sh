#!/usr/bin/env bash
# The layer rule, checked on every include under a source tree: each layer
# includes only layers below it
#   engine < packages < TransportLayer < game (match, arena, progression, screens) < app
# and only engine/sdl includes SDL. Prints each offending line as
# file:line: what is wrong, and exits 1 when there is one.
# Usage: check-includes.sh SRC_DIR
set -u
src=${1:?usage: check-includes.sh SRC_DIR}
cd "$src" || exit 2
grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' . |
  awk '
    function rank(p) {
      if (p ~ /^engine\//) return 0
      if (p ~ /^packages\//) return 1
      if (p ~ /^TransportLayer\//) return 2
      if (p ~ /^(match|arena|progression|screens)\//) return 3
      if (p ~ /^app\//) return 4
      return -1
    }
    BEGIN { split("engine packages TransportLayer game app", names, " "); bad = 0 }
    {
      sub(/^\.\//, "")
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      target = rest; sub(/^[^#]*#[[:space:]]*include[[:space:]]*[<"]/, "", target); sub(/[>"].*/, "", target)
      if (target ~ /^SDL/) {
        if (file !~ /^engine\/sdl\//) { print file ":" line ": includes <" target ">: only engine/sdl may include SDL"; bad = 1 }
        next
      }
      from = rank(file); to = rank(target)
      if (from >= 0 && to > from) {
        print file ":" line ": includes \"" target "\": " names[from + 1] " may not include " names[to + 1] \
              " (a layer includes only layers below it)"
        bad = 1
      }
    }
    END { exit bad }'
