#include "match/LookAhead.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/Character.h"
#include "match/GameManager.h"
#include "match/TailCollider.h"

namespace vorple {

namespace {
constexpr uint32_t kTailMask = 1u << GameLayers::Tail.Value();
}

bool LookAhead::Blocked(const Character& snake, UnitDirection d, float reach) {
  const GameManager* gm = GameManager::Instance();
  if (!gm || d == UnitDirection::None) return false;
  const engine::Vec2 head = snake.Position();
  const engine::Vec2 dir = DirectionVector(d);
  const float ahead = reach + snake.Width() * 0.5f;
  // The arena's edge (the square a player sees as the playing field).
  const engine::Vec2 end = head + dir * ahead;
  if (std::fabs(end.x) >= gm->AreaEdge() || std::fabs(end.y) >= gm->AreaEdge()) return true;
  return TailAhead(snake, d, reach);
}

bool LookAhead::TailAhead(const Character& snake, UnitDirection d, float reach) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(snake.GetScene());
  if (!world || d == UnitDirection::None) return false;
  const engine::Vec2 head = snake.Position();
  const engine::Vec2 dir = DirectionVector(d);
  const float ahead = reach + snake.Width() * 0.5f;
  // The ray starts a little ahead of the head so the neck it leaves does not count.
  const engine::Vec2 from = head + dir * (snake.Width() * 0.75f);
  const int n = world->RaycastNearest(from, dir, ahead, hits_, kTailMask);
  for (int i = 0; i < n; ++i) {
    const engine::Collider2D* c = hits_[static_cast<size_t>(i)].collider;
    if (!c) continue;
    const TailCollider* t = c->Object().GetComponent<TailCollider>();
    // Its own tail hurts only a snake that turns back across it; the last
    // stretch behind the head is what the ray starts beside.
    if (t && t->owner == &snake && hits_[static_cast<size_t>(i)].distance < 0.01f) continue;
    return true;
  }
  return false;
}

}  // namespace vorple
