/*
 * Narrows a rectangle first to the sprite's proportions, then to the filled share.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

Rect Image::DrawnRect(const Rect& r) const {
  Rect out = r;
  if (preserveAspect && !sprite.Empty() && sprite.size.x > 0.0f && sprite.size.y > 0.0f && r.width > 0.0f &&
      r.height > 0.0f) {
    const float spriteAspect = sprite.size.x / sprite.size.y;
    // For a square sprite in 200 x 100, 2 > 1, so the width becomes 100 and x moves by 50.
    if (r.width / r.height > spriteAspect) {
      out.width = r.height * spriteAspect;
      out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
      out.height = r.width / spriteAspect;
      out.y = r.y + (r.height - out.height) * 0.5f;
    }
  }
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  // x and y stay put, so the fill grows from the left or from the lowest y.
  if (fillMethod == FillMethod::Horizontal) out.width *= fill;
  if (fillMethod == FillMethod::Vertical) out.height *= fill;
  return out;
}

}  // namespace engine::ui
