#pragma once
// A pellet: the food of the arena. Made once by the CollectiblePool and
// recycled for the scene's life; it moves between the pool's idle queue and
// the field (inside or outside the arena edge) and is never destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace vorple {

class CollectiblePool;

class Collectible : public engine::Component {
 public:
  // Where a pellet is. The pool keeps this in step with its three stores, so
  // a pellet handed back twice or placed twice is caught instead of being
  // listed in two stores at once.
  enum class Place { Idle, HandedOut, InArea, OutsideArea };

  // Set when the pool makes the pellet.
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // Switched off while the pellet is idle: a parked pellet has nothing to
  // meet, and a heap of them at the parking spot would only weigh on every
  // physics step.
  engine::Collider2D* collider = nullptr;

  int Point() const { return point; }
  bool InsideOfArea() const { return insideOfArea; }
  Place GetPlace() const { return place_; }

  // Reads the pellet's score and draws its lifelong size.
  void Awake() override;

  // Places the pellet at `position` and scatters it from there. With no
  // sprite it keeps whichever one it showed last.
  void Initialize(engine::Vec2 position, const engine::Sprite* sprite);
  // Pulls the pellet toward an eater at twice the eater's speed.
  void GotoPosition(engine::Vec2 position, float magnitude);

  // Score an eater gains; the same for every pellet.
  int point = 0;
  // Whether the last placement was strictly inside the arena edge. Fixed at
  // placement: a pellet that drifts across the edge stays where it was filed.
  bool insideOfArea = false;

 private:
  friend class CollectiblePool;
  Place place_ = Place::Idle;
  int slot_ = -1;  // index in the pool's in-area set while placed inside
};

}  // namespace vorple
