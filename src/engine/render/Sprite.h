#pragma once
// A sprite: a named texture region with a pivot and a size in world units.
// Textures are owned by the backend's texture store; a sprite only names one,
// so sprites are cheap values the game can copy and compare.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
  std::string texture;          // name in the texture store ("" = no sprite)
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // region of the texture, normalised
  Vec2 size{1.0f, 1.0f};        // world size at scale 1
  Vec2 pivot{0.5f, 0.5f};       // normalised, (0, 0) = bottom left

  bool Empty() const { return texture.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
