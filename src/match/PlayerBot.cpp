#include "match/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"
#include "match/TailCollider.h"

namespace vorple {

namespace {
constexpr float kBlocked = -1000.0f;
}

float PlayerBot::Score(UnitDirection d) {
  const GameManager* gm = GameManager::Instance();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  if (!gm || !world || !player) return 0.0f;
  const engine::Vec2 head = player->Position();
  const engine::Vec2 dir = DirectionVector(d);

  // The arena edge: a heading that leaves the safe square soon is bad, and
  // worse the closer the edge.
  const float half = gm->AreaEdge() - edgeMargin;
  const float along = d == UnitDirection::Up ? head.y : d == UnitDirection::Down ? -head.y
                      : d == UnitDirection::Right ? head.x : -head.x;
  float score = 0.0f;
  const float room = half - along;
  if (room < lookAhead) score -= (lookAhead - room) * 20.0f;

  // Snakes in the way: the nearest head or tail along the heading, own
  // body excepted (it cannot hurt).
  const float reach = lookAhead + player->Width() * 2.0f;
  const int n = world->Raycast(head, dir, reach, hits_, kHeadAndTailMask);
  for (int i = 0; i < n; ++i) {
    engine::Collider2D* c = hits_[static_cast<size_t>(i)].collider;
    if (!c) continue;
    const engine::SceneObject& o = c->Object();
    if (&o == &player->Object()) continue;
    if (const TailCollider* t = o.GetComponent<TailCollider>(); t && t->owner == player) continue;
    const float dist = hits_[static_cast<size_t>(i)].distance;
    score += dist < 3.0f ? kBlocked : -(reach - dist) * 15.0f;
    break;
  }

  // Pellets ahead, nearer ones worth more.
  const engine::Vec2 probe = head + dir * (lookAhead * 0.5f);
  // Sixty-four pellets say "plenty" as well as more would.
  const int m = world->OverlapCircleNearest(probe, lookAhead * 0.5f, pellets_, kCollectibleMask);
  for (int i = 0; i < m; ++i) {
    const engine::Vec2 p = pellets_[static_cast<size_t>(i)]->Object().Position();
    score += 1.0f + 2.0f / (1.0f + engine::Distance(p, head));
  }
  return score;
}

void PlayerBot::Update() {
  if (!player || !player->Alive()) return;
  if (++frame_ % std::max(1, thinkEveryFrames) != 0 && player->LastAddedDirection() != UnitDirection::None) return;
  const UnitDirection now = player->LastAddedDirection();
  UnitDirection best = now;
  float bestScore = now == UnitDirection::None ? kBlocked * 10.0f : Score(now) + 2.0f;  // keep a heading unless beaten
  for (UnitDirection d : {UnitDirection::Up, UnitDirection::Right, UnitDirection::Down, UnitDirection::Left}) {
    if (d == now || (now != UnitDirection::None && d == Reverse(now))) continue;
    const float s = Score(d);
    if (s > bestScore) {
      bestScore = s;
      best = d;
    }
  }
  ++decisions_;
  if (best != now) player->ChooseDirection(best);
}

}  // namespace vorple
