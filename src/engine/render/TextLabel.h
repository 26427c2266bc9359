#pragma once
// A text drawn in the world at its object's transform (names and scores at
// snake heads). Rich-text colour tags are honoured as in UI texts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TextLabel : public Component {
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  float fontSize = 0.5f;  // world units of line height
  Color color = Color::White();
  Alignment alignment = Alignment::Center;
  int sortingOrder = 0;
  // Drawn round the letters (its alpha times the label's), so a label stays
  // readable across bodies and backdrops of any colour; alpha 0 for none.
  Color outline{0.0f, 0.0f, 0.0f, 0.85f};
};

}  // namespace engine
