#include "match/NewcomerBot.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"
#include "match/TailCollider.h"

namespace vorple {

namespace {
constexpr uint32_t kTailMask = 1u << GameLayers::Tail.Value();
constexpr UnitDirection TurnRight(UnitDirection d) { return static_cast<UnitDirection>((static_cast<int>(d) + 1) % 4); }
constexpr UnitDirection TurnLeft(UnitDirection d) { return static_cast<UnitDirection>((static_cast<int>(d) + 3) % 4); }
}  // namespace

void NewcomerBot::Start() {
  // Its own stream, seeded by one draw from the match's: the same seed gives
  // the same newcomer, and its later draws leave the match's chance alone.
  random_.Seed(GetRandom().NextU32());
}

bool NewcomerBot::Blocked(UnitDirection d) {
  const GameManager* gm = GameManager::Instance();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  if (!gm || !player || d == UnitDirection::None) return false;
  const engine::Vec2 head = player->Position();
  const engine::Vec2 dir = DirectionVector(d);
  const float ahead = reach + player->Width() * 0.5f;
  // The arena's edge (the square a newcomer sees as the playing field).
  const engine::Vec2 end = head + dir * ahead;
  if (std::fabs(end.x) >= gm->AreaEdge() || std::fabs(end.y) >= gm->AreaEdge()) return true;
  if (!world) return false;
  // The ray starts a little ahead of the head so the neck it leaves does not count.
  const engine::Vec2 from = head + dir * (player->Width() * 0.75f);
  const int n = world->RaycastNearest(from, dir, ahead, hits_, kTailMask);
  for (int i = 0; i < n; ++i) {
    const engine::Collider2D* c = hits_[static_cast<size_t>(i)].collider;
    if (!c) continue;
    const TailCollider* t = c->Object().GetComponent<TailCollider>();
    // Its own tail hurts only a snake that turns back across it; the last
    // stretch behind the head is what the ray starts beside.
    if (t && t->owner == player && hits_[static_cast<size_t>(i)].distance < 0.01f) continue;
    return true;
  }
  return false;
}

void NewcomerBot::Update() {
  if (!player) return;
  if (!player->Alive()) {
    wasAlive_ = false;
    return;
  }
  if (!wasAlive_) {
    wasAlive_ = true;
    sinceBirth_ = 0.0f;
    firstHeadingAfter_ = -1.0f;
    wait_ = random_.Range(minWait, maxWait);
  }
  sinceBirth_ += GetTime().DeltaTime();
  const UnitDirection now = player->LastAddedDirection();
  if (now == UnitDirection::None) {
    if (sinceBirth_ < wait_) return;
    player->ChooseDirection(static_cast<UnitDirection>(random_.Range(0, 4)));
    firstHeadingAfter_ = sinceBirth_;
    return;
  }
  if (!Blocked(now)) return;
  // A quarter turn, to the side that is free (a coin decides when both are).
  const bool leftFirst = random_.Range(0, 2) == 0;
  const UnitDirection a = leftFirst ? TurnLeft(now) : TurnRight(now);
  const UnitDirection b = leftFirst ? TurnRight(now) : TurnLeft(now);
  player->ChooseDirection(!Blocked(a) ? a : b);
}

}  // namespace vorple
