#pragma once
// A label: text at a font size (canvas units of line height) and colour,
// placed in the rectangle by a nine-way alignment, with rich-text colour tags
// when richText is on. Lines break at '\n'; with wrap on, also at spaces
// where a line would leave the rectangle.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/render/RichText.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels rarely catch taps; their buttons do

  std::string text;
  float fontSize = 32.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool wrap = false;
  float lineSpacing = 1.0f;

  // The parsed text, refreshed only when the text, colour or flag changed.
  const RichText& Parsed() const;
  GraphicKind Kind() const override { return GraphicKind::Text; }

 private:
  mutable RichText parsed_;
  mutable std::string parsedFrom_;
  mutable Color parsedColor_;
  mutable bool parsedRich_ = false;
  mutable bool parsedOnce_ = false;
};

// 0, 0.5 or 1 along each axis for an anchor (x from the left, y from the bottom).
Vec2 AlignmentFactors(TextAnchor a);

}  // namespace engine::ui
