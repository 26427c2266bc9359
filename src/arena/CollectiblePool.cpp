#include "arena/CollectiblePool.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/GameTypes.h"
#include "match/Values.h"

namespace vorple {
namespace {

// Pellets nearer than this to the camera are in or near the view and are
// never taken back, so the player never sees food vanish.
constexpr float kReclaimDistance = 50.0f;
// The spawner tops the field up in bursts of this many pellets.
constexpr int kSpawnBurst = 20;

}  // namespace

void CollectiblePool::Awake() {
  // A second pool would double the stock; it removes itself and does nothing.
  RegisterInstance();
}

void CollectiblePool::Start() {
  if (!IsInstance()) return;
  initialPos = {-1000.0f, -1000.0f};
  returningTemp.reserve(static_cast<size_t>(returnBatchCount));

  const Values& values = Values::Ref();
  spawnCount = std::max(0, values.InitialCollectibleCount());
  minCollectibleCountInArea = values.MinimumCollectibleCountInArea();

  // Every store can hold the whole stock, so filing and reclaiming never grow them.
  collectibles.Reserve(static_cast<size_t>(spawnCount));
  collectiblesInArea.reserve(static_cast<size_t>(spawnCount));
  collectiblesOutsideOfArea.reserve(static_cast<size_t>(spawnCount));
  stock_.reserve(static_cast<size_t>(spawnCount));
  for (int i = 0; i < spawnCount; ++i) {
    Collectible* c = CreateCollectible();
    c->place_ = Collectible::Place::Idle;
    collectibles.Enqueue(c);
  }
  StartRoutine(SpawnCollectibleRoutine());
}

Collectible* CollectiblePool::CreateCollectible() {
  ++colCount;
  const CollectibleTemplate& t = collectibleTemplate;
  engine::SceneObject& o = GetScene().CreateObject("Collectible", &Object());
  o.layer = GameLayers::Collectible.Value();
  o.transform.localPosition = initialPos;
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  body.mass = t.mass;
  auto& shape = o.AddComponent<engine::CircleCollider2D>();
  // Not a trigger: nothing needs a pellet's contacts (eaters find pellets
  // with overlap queries), and every trigger costs a pair search per step.
  shape.isTrigger = false;
  shape.radius = t.radius;
  auto& look = o.AddComponent<engine::SpriteRenderer>();
  look.sprite = t.sprite;
  look.color = t.color;
  look.sortingOrder = t.sortingOrder;
  auto& c = o.AddComponent<Collectible>();
  c.rigid = &body;
  c.spriteRenderer = &look;
  c.collider = &shape;
  shape.SetEnabled(false);  // parked until placed
  c.place_ = Collectible::Place::HandedOut;  // not filed until the caller queues it
  stock_.push_back(&c);
  return &c;
}

Collectible* CollectiblePool::GetCollectible() {
  if (collectibles.Empty()) {
    const engine::Vec2 reference = FollowingCamera::Ref().Object().transform.localPosition;
    int counter = 0;
    // Far pellets only, the ones filed outside the arena first. The walks
    // only gather; the stores change after both walks.
    // When the arena is busy near the view, a walk passes most pellets by,
    // and a run of drops walks again for every hand-out: the test compares
    // squares, which picks exactly the pellets the distance would (the
    // square root is correctly rounded and 50 squared is exact).
    constexpr float kReclaimSqr = kReclaimDistance * kReclaimDistance;
    auto gather = [&](const std::vector<Collectible*>& from) {
      if (counter == returnBatchCount) return;
      for (Collectible* c : from) {
        if (engine::SqrDistance(c->Object().transform.localPosition, reference) > kReclaimSqr) {
          returningTemp.push_back(c);
          if (++counter == returnBatchCount) return;
        }
      }
    };
    gather(collectiblesOutsideOfArea);
    if (counter < returnBatchCount) gather(collectiblesInArea);
    for (Collectible* c : returningTemp) ReturnCollectible(c);
    returningTemp.clear();
  }
  if (collectibles.Empty()) return nullptr;
  Collectible* c = collectibles.Dequeue();
  c->place_ = Collectible::Place::HandedOut;
  return c;
}

void CollectiblePool::ReturnCollectible(Collectible* c) {
  // Two snakes can find the same pellet in one frame: the first eats it,
  // the second must not queue it a second time.
  if (c == nullptr || c->place_ == Collectible::Place::Idle) return;
  c->rigid->velocity = {};
  c->rigid->ClearForce();
  c->Object().SetPosition(initialPos);
  if (c->collider) c->collider->SetEnabled(false);
  RemoveCollectibleFromField(c);
  c->place_ = Collectible::Place::Idle;
  collectibles.Enqueue(c);
  ++returnedTotal_;
}

void CollectiblePool::SpawnCollectible() {
  Collectible* c = GetCollectible();
  if (c == nullptr) return;
  c->Initialize(GameManager::Ref().GetRandomPosition(), nullptr);
}

void CollectiblePool::AddColletibleToField(Collectible* c) {
  // A pellet placed again without going back to idle is re-filed, never
  // listed twice.
  RemoveCollectibleFromField(c);
  if (c->insideOfArea) {
    c->slot_ = static_cast<int>(collectiblesInArea.size());
    collectiblesInArea.push_back(c);
    c->place_ = Collectible::Place::InArea;
  } else {
    collectiblesOutsideOfArea.push_back(c);
    c->place_ = Collectible::Place::OutsideArea;
  }
  ++placedTotal_;
}

void CollectiblePool::RemoveCollectibleFromField(Collectible* c) {
  // The pellet is unfiled from the store it was filed in. Its insideOfArea
  // flag names that store unless a caller changed the flag since placement.
  if (c->place_ == Collectible::Place::InArea) {
    const size_t slot = static_cast<size_t>(c->slot_);
    Collectible* last = collectiblesInArea.back();
    collectiblesInArea[slot] = last;
    last->slot_ = static_cast<int>(slot);
    collectiblesInArea.pop_back();
    c->slot_ = -1;
  } else if (c->place_ == Collectible::Place::OutsideArea) {
    auto it = std::find(collectiblesOutsideOfArea.begin(), collectiblesOutsideOfArea.end(), c);
    if (it != collectiblesOutsideOfArea.end()) collectiblesOutsideOfArea.erase(it);
  } else {
    return;
  }
  c->place_ = Collectible::Place::HandedOut;
}

engine::Routine CollectiblePool::SpawnCollectibleRoutine() {
  const engine::WaitForSeconds wait{0.02f};
  for (;;) {
    co_await wait;
    if (static_cast<int>(collectiblesInArea.size()) < minCollectibleCountInArea) {
      // A burst counts its attempts, also those that found no pellet.
      for (spwncounter = 0; spwncounter < kSpawnBurst; ++spwncounter) SpawnCollectible();
    }
  }
}

std::string CollectiblePool::CheckStock() const {
  size_t idle = 0, inArea = 0, outside = 0, handedOut = 0;
  for (const Collectible* c : stock_) {
    switch (c->place_) {
      case Collectible::Place::Idle: ++idle; break;
      case Collectible::Place::InArea:
        ++inArea;
        if (c->slot_ < 0 || static_cast<size_t>(c->slot_) >= collectiblesInArea.size() ||
            collectiblesInArea[static_cast<size_t>(c->slot_)] != c)
          return fmt::format("pellet {} is marked in area but not in the in-area set", c->Object().Id());
        break;
      case Collectible::Place::OutsideArea:
        ++outside;
        if (std::count(collectiblesOutsideOfArea.begin(), collectiblesOutsideOfArea.end(), c) != 1)
          return fmt::format("pellet {} is marked outside but listed {} times outside", c->Object().Id(),
                             std::count(collectiblesOutsideOfArea.begin(), collectiblesOutsideOfArea.end(), c));
        break;
      case Collectible::Place::HandedOut: ++handedOut; break;
    }
  }
  for (size_t i = 0; i < collectibles.Count(); ++i)
    if (collectibles.At(i)->place_ != Collectible::Place::Idle)
      return fmt::format("idle queue entry {} is not an idle pellet", i);
  if (idle != collectibles.Count() || inArea != collectiblesInArea.size() ||
      outside != collectiblesOutsideOfArea.size() || handedOut != 0 ||
      idle + inArea + outside != static_cast<size_t>(colCount))
    return fmt::format("stock {}: {} idle ({} queued), {} in area ({} filed), {} outside ({} filed), {} handed out",
                       colCount, idle, collectibles.Count(), inArea, collectiblesInArea.size(), outside,
                       collectiblesOutsideOfArea.size(), handedOut);
  return {};
}

}  // namespace vorple
