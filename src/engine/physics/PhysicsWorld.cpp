#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using physics::Aabb;
using physics::Headroom;
using physics::IsZero;
using physics::kUnitScaleBits;
using physics::ShapeProxy;
using physics::SquaredLength;

namespace {

std::pair<const Collider2D*, const Collider2D*> Ordered(const Collider2D& a, const Collider2D& b) {
  return std::less<const Collider2D*>{}(&a, &b) ? std::pair{&a, &b} : std::pair{&b, &a};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, float cellSize) : scene_(scene) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
  grid_.Configure({-256.0f, -256.0f, 512.0f, 512.0f}, cellSize);
  scene_.SetService<PhysicsWorld>(this);
  scene_.SetPhysicsPhase(this);
  // Components that went live before the world existed join it now.
  for (const auto& o : scene_.Objects())
    for (const auto& c : o->Components())
      if (auto* b = dynamic_cast<Rigidbody2D*>(c.get()); b && b->IsActiveAndEnabled()) AddBody(*b);
  for (const auto& o : scene_.Objects())
    for (const auto& c : o->Components())
      if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->IsActiveAndEnabled()) Register(*col);
}

PhysicsWorld::~PhysicsWorld() {
  for (ColliderSlot& s : slots_)
    if (s.collider) s.collider->world_ = nullptr, s.collider->slot_ = -1;
  for (Rigidbody2D* b : bodies_) b->world_ = nullptr, b->slot_ = -1;
  scene_.SetService<PhysicsWorld>(nullptr);
  scene_.SetPhysicsPhase(nullptr);
}

// --- Settings ----------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Warning(fmt::format("PhysicsWorld: layer pair ({}, {}) is outside 0..31 and was not changed", a, b));
    return;
  }
  if (collide) {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (layerMatrix_[a] >> b) & 1u;
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  const auto key = Ordered(a, b);
  const auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
  const bool present = it != ignored_.end() && *it == key;
  if (ignore == present) return;
  if (ignore) ignored_.insert(it, key);
  else ignored_.erase(it);
  const uint32_t change = ignore ? 1u : ~0u;  // +1 or -1
  a.ignoredPairs_ += change;
  b.ignoredPairs_ += change;
}

bool PhysicsWorld::IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const {
  return std::binary_search(ignored_.begin(), ignored_.end(), Ordered(a, b));
}

void PhysicsWorld::SetGrid(Rect region, float cellSize) {
  grid_.Configure(region, cellSize);
  rebuildNeeded_ = true;
}

// --- Registration ------------------------------------------------------------

void PhysicsWorld::Register(Collider2D& c) {
  if (c.world_ == this) return;
  int index = freeSlot_;
  if (index >= 0) {
    freeSlot_ = slots_[index].nextFree;
  } else {
    index = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  ColliderSlot& s = slots_[index];
  // A slot given up keeps its block of pieces, for the next collider that
  // fits in it (a pellet taken back into its pool and placed again): the
  // block is neither left behind nor grown.
  const uint32_t firstProxy = s.firstProxy, proxyCap = s.proxyCap;
  const int blockLayer = s.blockLayer;
  s = ColliderSlot{};
  s.firstProxy = firstProxy;
  s.proxyCap = proxyCap;
  s.blockLayer = blockLayer;
  s.collider = &c;
  s.body = c.AttachedRigidbody();
  s.id = nextId_++;
  c.world_ = this;
  c.slot_ = index;
  ++liveColliders_;
  // A query finds each collider at most once, so room for every slot means
  // no query grows these in play; the sort's order list keeps the same room.
  if (found_.capacity() < slots_.size()) found_.reserve(slots_.capacity());
  if (order_.size() < found_.capacity()) order_.resize(found_.capacity());
  Resync(static_cast<uint32_t>(index));
}

void PhysicsWorld::Unregister(Collider2D& c) {
  if (c.world_ != this) return;
  ColliderSlot& s = slots_[c.slot_];
  KillProxies(s);
  s.proxyCount = s.ring = 0;
  s.collider = nullptr;
  s.body = nullptr;
  s.present = s.presentCircle = false;
  s.nextFree = freeSlot_;
  freeSlot_ = c.slot_;
  c.world_ = nullptr;
  c.slot_ = -1;
  --liveColliders_;
}

void PhysicsWorld::Forget(Collider2D& c) {
  Unregister(c);
  std::erase_if(ignored_, [&](const auto& p) {
    if (p.first != &c && p.second != &c) return false;
    --p.first->ignoredPairs_;
    --p.second->ignoredPairs_;
    return true;
  });
}

void PhysicsWorld::Reshaped(Collider2D& c) {
  if (c.world_ == this) Resync(static_cast<uint32_t>(c.slot_));
}

void PhysicsWorld::AddBody(Rigidbody2D& b) {
  if (b.world_ == this) return;
  b.world_ = this;
  b.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  // A body added after colliders below it joined takes them over.
  ForEachColliderBelow(b.Object(), [&](Collider2D& c) {
    ColliderSlot& s = slots_[c.slot_];
    s.body = c.AttachedRigidbody();
    Resync(static_cast<uint32_t>(c.slot_));
  });
}

void PhysicsWorld::RemoveBody(Rigidbody2D& b) {
  if (b.world_ != this) return;
  const int index = b.slot_;
  bodies_[index] = bodies_.back();
  bodies_[index]->slot_ = index;
  bodies_.pop_back();
  b.world_ = nullptr;
  b.slot_ = -1;
  // Its colliders stay attached but are no longer simulated.
  ForEachColliderBelow(b.Object(), [&](Collider2D& c) {
    if (slots_[c.slot_].body == &b) Resync(static_cast<uint32_t>(c.slot_));
  });
}

void PhysicsWorld::BodyDestroyed(Rigidbody2D& b) {
  RemoveBody(b);
  // The objects below may be gone already, so search the slots; none are
  // left to search when the scene is tearing down (all colliders left).
  if (liveColliders_ == 0) return;
  for (ColliderSlot& s : slots_)
    if (s.body == &b) s.body = nullptr;
}

void PhysicsWorld::BodyMoved(Rigidbody2D& b) {
  if (b.IsActiveAndEnabled()) ResyncAttached(b.Object(), b);
}

void PhysicsWorld::ResyncAttached(SceneObject& o, const Rigidbody2D& b) {
  ForEachColliderBelow(o, [&](Collider2D& c) {
    if (slots_[c.slot_].body == &b) Resync(static_cast<uint32_t>(c.slot_));
  });
}

// --- The step ----------------------------------------------------------------

void PhysicsWorld::RunPhase(Scene& scene) {
  Integrate(scene.GetTime().DeltaTime());
  ResyncAll();
  if (RebuildDue()) Rebuild();
  FindPairs();
  DispatchEnters();
}

// A step of no time (a paused scene) moves nothing; two loops keep that test
// out of every body's path.
void PhysicsWorld::Integrate(float dt) {
  if (dt != 0.0f) IntegrateBodies<true>(dt);
  else IntegrateBodies<false>(dt);
}

template <bool kMoves>
void PhysicsWorld::IntegrateBodies(float dt) {
  // Bodies that share a drag (every pellet) share its factor: one division.
  // The factor is kept for both components, so applying it is one multiply.
  // Only a positive drag is kept, so one equal to it needs no other test;
  // NaN, to start with, equals none.
  float lastDrag = std::numeric_limits<float>::quiet_NaN();
  Vec2 dragFactor{1.0f, 1.0f};
  const auto dragApplies = [&](float drag) __attribute__((always_inline)) {
    if (drag == lastDrag) return true;
    if (!(drag > 0.0f)) return false;
    lastDrag = drag;
    const float f = 1.0f / (1.0f + dt * drag);
    dragFactor = {f, f};
    return true;
  };
  const auto dragged = [&](Vec2 v) __attribute__((always_inline)) {
    return Vec2{v.x * dragFactor.x, v.y * dragFactor.y};
  };
  // The last parent found to be a root that is only moved: pellets come in
  // long runs below their pool. Moving bodies changes no object's parent,
  // turn or scale, so the finding holds for the pass.
  const SceneObject* movedRoot = nullptr;
  const auto move = [dt, &movedRoot](Rigidbody2D& b, Vec2 v) __attribute__((always_inline)) {
    SceneObject& o = b.Object();
    const SceneObject* parent = o.Parent();
    if (!parent) {
      o.transform.localPosition += v * dt;  // the common case
    } else if (const Transform& pt = parent->transform;
               parent == movedRoot || (!parent->Parent() && pt.localRotation == 0.0f &&
                                       std::bit_cast<uint64_t>(pt.localScale) == kUnitScaleBits)) {
      movedRoot = parent;
      // Below a root that is only moved (every pellet, in its pool): the
      // sums SetPosition(Position() + v * dt) makes, without the walk.
      o.transform.localPosition = pt.localPosition + o.transform.localPosition + v * dt - pt.localPosition;
    } else {
      o.SetPosition(o.Position() + v * dt);
    }
  };
  for (Rigidbody2D* b : bodies_) {
    const Vec2 force = b->pendingForce_;
    b->pendingForce_ = {};
    if (!b->simulated) continue;
    Vec2 v = b->velocity;
    if (IsZero(force)) [[likely]] {
      // Not pushed (every pellet): at rest it has nothing to integrate (drag
      // and the rest speed would only bring it back to exactly zero), else it
      // coasts.
      if (IsZero(v)) {
        b->velocity = {};
        continue;
      }
      if (b->bodyType == BodyType::Dynamic && dragApplies(b->linearDrag)) {
        v = dragged(v);
        // At rest below the rest speed, else moving, as its speed is not zero.
        if (SquaredLength(v) < kRestSpeed * kRestSpeed) {
          b->velocity = {};
          continue;
        }
      }
      b->velocity = v;
      if (kMoves) move(*b, v);
      continue;
    }
    if (b->bodyType == BodyType::Dynamic) {
      // Velocity first, then drag, as the reference integrator does. A push
      // must be able to start a body moving, however small, so a pushed body
      // is not brought to rest.
      const float invMass = b->mass > 0.0f ? 1.0f / b->mass : 1.0f;
      v += force * (invMass * dt);
      if (dragApplies(b->linearDrag)) v = dragged(v);
      b->velocity = v;
    }
    if (kMoves && !IsZero(v)) move(*b, v);
  }
}

// Whether a trigger and another collider may raise contacts at all, whatever
// their pieces do.
bool PhysicsWorld::MayTouch(const ColliderSlot& t, const ColliderSlot& c) const {
  if (&c == &t) return false;
  if (c.trigger && c.id < t.id) return false;  // that trigger's own search finds the pair
  if (!t.simulatedBody && !c.simulatedBody) return false;
  if (t.body && t.body == c.body) return false;
  if (!LayersCollide(t.layer, c.layer)) return false;
  return !t.collider->ignoredPairs_ || !c.collider->ignoredPairs_ || !IsIgnoringCollision(*t.collider, *c.collider);
}

void PhysicsWorld::FindPairs() {
  pairs_.clear();
  for (const uint32_t ti : triggers_) {
    const ColliderSlot& t = slots_[ti];
    // Every other collider is judged once per trigger (the slot's stamp and
    // hitIndex: 1 while it may still pair), and dropped once it has paired.
    const uint32_t judged = NextStamp();
    // Only the layers this trigger's layer collides with.
    const uint32_t layers = grid_.Layers() & layerMatrix_[t.layer];
    for (uint32_t tp = t.firstProxy; tp < t.firstProxy + t.proxyCap; ++tp) {
      if (proxies_[tp].layer < 0) continue;
      const Aabb box = proxyBounds_[tp];
      const physics::BoxProbe probe(box);
      // A piece filed in several cells, or also in the late index, is met once.
      const uint32_t stamp = NextStamp();
      auto visit = [&](uint32_t q, uint32_t slot) __attribute__((always_inline)) {
        ColliderSlot& c = slots_[slot];
        if (c.stamp == judged && c.hitIndex == 0) return;
        if (proxyStamp_[q] == stamp) return;
        proxyStamp_[q] = stamp;
        const ShapeProxy& other = proxies_[q];
        if (other.layer < 0 || !probe.Meets(proxyBounds_[q])) return;
        if (c.stamp != judged) {
          c.stamp = judged;
          c.hitIndex = MayTouch(t, c) ? 1 : 0;
          if (c.hitIndex == 0) return;
        }
        if (!physics::ProxiesOverlap(proxies_[tp], other)) return;
        c.hitIndex = 0;
        const bool tLow = t.id < c.id;
        pairs_.push_back({tLow ? (uint64_t{t.id} << 32 | c.id) : (uint64_t{c.id} << 32 | t.id), tLow ? ti : slot,
                          tLow ? slot : ti, t.trigger && c.trigger});
      };
      physics::UniformGrid::CellRange r;
      if (layers && grid_.RangeOf(box, r))
        for (uint32_t l = layers; l; l &= l - 1) {
          const int g = grid_.GroupOf(std::countr_zero(l));
          for (int y = r.y0; y <= r.y1; ++y) {
            for (const auto& e : grid_.Row(g, y, r.x0, r.x1))
              if (probe.Meets(e.box)) visit(e.proxy, e.slot);
            late_.ForEachInRow(g, y, r.x0, r.x1, [&](const physics::LateIndex::Entry& e) {
              if (probe.Meets(e.box)) visit(e.proxy, e.slot);
            });
          }
        }
      if (!box.Inside(grid_.Region()))
        for (const uint32_t q : grid_.Outsiders()) visit(q, proxies_[q].slot);
      late_.ForEachLarge(layerMatrix_[t.layer], [&](const physics::LateIndex::Entry& e) { visit(e.proxy, e.slot); });
    }
  }
  const size_t found = pairs_.size();  // before de-duplication
  std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
               pairs_.end());
  // Enters: pairs touching now that did not touch at the last step.
  enters_.clear();
  size_t j = 0;
  for (const Pair& p : pairs_) {
    while (j < prevPairs_.size() && prevPairs_[j].key < p.key) ++j;
    if (j < prevPairs_.size() && prevPairs_[j].key == p.key) continue;
    enters_.push_back(p);
  }
  std::swap(pairs_, prevPairs_);
  // The two lists take turns; both get room for a busier frame.
  Headroom(pairs_, 2 * found);
  Headroom(prevPairs_, 2 * found);
  Headroom(enters_, 2 * found);
  // Keys are unique, so this order is total (and std::sort, unlike
  // stable_sort, takes no temporary buffer).
  std::sort(enters_.begin(), enters_.end(), [](const Pair& a, const Pair& b) {
    return a.bothTriggers != b.bothTriggers ? a.bothTriggers : a.key < b.key;
  });
}

void PhysicsWorld::Notify(SceneObject& o, Collider2D& other) {
  // By index: a handler may add components to the object.
  for (size_t i = 0; i < o.Components().size(); ++i) {
    Component* c = o.Components()[i].get();
    if (c->IsActiveAndEnabled()) c->OnTriggerEnter2D(other);
  }
}

void PhysicsWorld::DispatchEnters() {
  for (size_t i = 0; i < enters_.size(); ++i) {
    const Pair e = enters_[i];
    // A handler earlier in the list may have taken a collider out of the world.
    const ColliderSlot& a = slots_[e.slotA];
    const ColliderSlot& b = slots_[e.slotB];
    if (!a.collider || !b.collider || a.id != (e.key >> 32) || b.id != (e.key & 0xFFFFFFFFu)) continue;
    Collider2D& ca = *a.collider;
    Collider2D& cb = *b.collider;
    Rigidbody2D* ba = a.body;
    Rigidbody2D* bb = b.body;
    Notify(ca.Object(), cb);
    if (ba && &ba->Object() != &ca.Object()) Notify(ba->Object(), cb);
    Notify(cb.Object(), ca);
    if (bb && &bb->Object() != &cb.Object()) Notify(bb->Object(), ca);
  }
}

// --- Query bookkeeping -------------------------------------------------------

uint32_t PhysicsWorld::NextStamp() {
  if (++stamp_ == 0) {
    std::fill(proxyStamp_.begin(), proxyStamp_.end(), 0u);
    for (ColliderSlot& s : slots_) s.stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

void PhysicsWorld::LogOverflow(size_t found, size_t capacity) {
  if (overflowedQueries_++ > 0) return;
  // Formatted on the stack: this happens mid-frame, where nothing allocates.
  char text[160];
  const auto r = fmt::format_to_n(text, sizeof text,
                                  "PhysicsWorld: a query found {} colliders for a buffer of {}; the nearest were kept "
                                  "(later overflows are counted, not logged)",
                                  found, capacity);
  Log::Warning(std::string_view(text, std::min(r.size, sizeof text)));
}

}  // namespace engine
