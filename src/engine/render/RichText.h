#pragma once
// Colour tags in texts: "<color=#ff8800>hot</color>", "<color=red>",
// "<color=\"#0f0\">" (quoted), nested, with "</color>" going back to the
// colour before. #RGB, #RGBA, #RRGGBB and #RRGGBBAA and a few colour names
// are understood. Anything that is not a well-formed tag is kept as text, so
// a player name with a "<" in it shows as typed.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
  std::string_view text;  // points into the parsed string
  Color color;
};

// Appends the spans of `text` (empty spans are skipped) to `out`.
void ParseRichText(std::string_view text, Color base, std::vector<RichSpan>& out);
// A colour value as in a tag ("#ff0000", "red"); false when not one.
bool ParseColor(std::string_view value, Color& out);

}  // namespace engine
