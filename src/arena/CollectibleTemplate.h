#pragma once
// What every pellet of the stock is made from: the scene assembly fills it,
// the pool builds each pellet after it (body, circle collider on the
// collectible layer, sprite renderer, Collectible).
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace vorple {

struct CollectibleTemplate {
  engine::Sprite sprite;               // shown until a death drop passes its own
  engine::Color color = engine::Color::White();
  int sortingOrder = 1;
  float radius = 0.35f;                // collider radius at scale 1
  float mass = 1.0f;
};

}  // namespace vorple
