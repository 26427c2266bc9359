#pragma once
// Draws one sprite at its object's world transform. Plain data: a backend
// reads it when the scene renders.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  // World size of one repeat of the picture; (0, 0) stretches it over the
  // sprite's size instead. Tiled sprites are drawn unrotated, and only the
  // tiles in view are drawn (an arena floor is many screens wide).
  Vec2 tileSize;
};

}  // namespace engine
