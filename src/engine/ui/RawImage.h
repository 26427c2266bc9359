#pragma once
// A whole texture (a screenshot, a video frame) over the rectangle; uvRect
// picks the part of the texture shown.
#include "engine/render/TextureId.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  TextureId texture;  // name in the texture store (none = plain colour)
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // y up: (0, 0) is the bottom left
  GraphicKind Kind() const override { return GraphicKind::RawImage; }
};

}  // namespace engine::ui
