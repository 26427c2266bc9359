#pragma once
// Rich-text markup of labels (world labels and UI texts alike): <color=...> with a name (red), a hex colour
// (#rgb, #rgba, #rrggbb, #rrggbbaa) or either of them in double quotes
// (<color="red">), the short form <#rrggbb>, and <b>, <i>, <size=N>. Tags
// nest; a closing tag ends the innermost open one of its kind. Anything that
// is not a well-formed known tag stays in the text as typed, so a stray '<'
// in a player's name shows rather than vanishing.
//
// A tag's colour replaces the label's colour but keeps the label's alpha as a
// factor, so fading a label fades its coloured words with it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichRun {
  uint32_t begin = 0;   // byte offset into RichText::plain
  uint32_t length = 0;  // bytes
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 0.0f;  // 0 = the label's font size
};

struct RichText {
  std::string plain;          // the text with the tags taken out
  std::vector<RichRun> runs;  // consecutive, covering plain; one run per style change
  std::string_view RunText(const RichRun& r) const { return std::string_view(plain).substr(r.begin, r.length); }
};

// Parses into `out`, reusing its storage (no allocation once warmed up).
void ParseRichText(std::string_view text, Color base, RichText& out);
// Text without markup, for measuring and tests.
std::string StripRichText(std::string_view text);
// A colour name or hex code as the colour tag accepts it.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine
