#pragma once
// A sprite stretched over the rectangle (or fitted inside it, keeping the
// sprite's proportions, with preserveAspect), tinted by colour. With no
// sprite it draws a plain rectangle of its colour. A horizontal or vertical
// fill amount below 1 draws only that share, as progress bars use.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical };

  Sprite sprite;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  // Degrees counter-clockwise about the drawn rectangle's centre. Drawing
  // only: pointers still hit the unrotated rectangle (a round pad's arrow
  // turns inside its own square).
  float rotation = 0.0f;

  // The part of the rectangle the sprite covers, in the rectangle's own space.
  Rect DrawnRect(const Rect& rect) const;
  GraphicKind Kind() const override { return GraphicKind::Image; }
};

}  // namespace engine::ui
