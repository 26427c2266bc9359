#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// One ray hit: the collider, where and at what distance it was hit, the
// surface normal there, and the distance as a fraction of the ray's length.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;
};

}  // namespace engine
