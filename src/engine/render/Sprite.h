#pragma once
// A sprite: a named texture region with a pivot and a size in world units.
// Textures are owned by the backend's texture store; a sprite only names one
// (by its interned id), so sprites are cheap values the game can copy and
// compare.
#include "engine/core/Math.h"
#include "engine/render/TextureId.h"

namespace engine {

struct Sprite {
  TextureId texture;            // name in the texture store (none = no sprite)
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // region of the texture, normalised
  Vec2 size{1.0f, 1.0f};        // world size at scale 1
  Vec2 pivot{0.5f, 0.5f};       // normalised, (0, 0) = bottom left

  bool Empty() const { return texture.Empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
