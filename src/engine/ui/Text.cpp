/*
 * Caches a label's parsed runs and converts alignments to factors.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

const RichText& Text::Parsed() const {
  if (!parsedOnce_ || parsedFrom_ != text || !(parsedColor_ == color) || parsedRich_ != richText) {
    if (richText) {
      ParseRichText(text, color, parsed_);
    } else {
      parsed_.plain.assign(text);
      parsed_.runs.clear();
      // Without tags, one run covers the whole text; empty text has none.
      if (!text.empty()) parsed_.runs.push_back({0, static_cast<uint32_t>(text.size()), color});
    }
    parsedFrom_.assign(text);
    parsedColor_ = color;
    parsedRich_ = richText;
    parsedOnce_ = true;
  }
  return parsed_;
}

Vec2 AlignmentFactors(TextAnchor a) {
  // Relies on the enum's order: MiddleRight is 5, so column 2 and row 1 give (1, 0.5).
  const int i = static_cast<int>(a);
  const int col = i % 3, row = i / 3;  // rows: upper, middle, lower
  return {0.5f * static_cast<float>(col), 1.0f - 0.5f * static_cast<float>(row)};
}

}  // namespace engine::ui
