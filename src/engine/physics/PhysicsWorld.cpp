#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

using physics::Aabb;
using physics::ProxyKind;
using physics::ShapeProxy;

namespace {

// Reserves past what is needed now, so that a frame a little busier than
// any before it does not allocate.
template <class V>
void Headroom(V& v, size_t need) {
  if (v.capacity() < need) v.reserve(need + need / 2 + 16);
}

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
  if (ignore && !present) ignored_.insert(it, key);
  if (!ignore && present) ignored_.erase(it);
}

bool PhysicsWorld::IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const {
  return std::binary_search(ignored_.begin(), ignored_.end(), Ordered(a, b));
}

void PhysicsWorld::SetGrid(Rect region, float cellSize) { grid_.Configure(region, cellSize); }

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
  s = ColliderSlot{};
  s.collider = &c;
  s.body = c.AttachedRigidbody();
  s.id = nextId_++;
  c.world_ = this;
  c.slot_ = index;
  ++liveColliders_;
  if (found_.capacity() < slots_.size()) found_.reserve(slots_.capacity());
  SyncLate(static_cast<uint32_t>(index));
}

void PhysicsWorld::Unregister(Collider2D& c) {
  if (c.world_ != this) return;
  ColliderSlot& s = slots_[c.slot_];
  KillProxies(s);
  s.collider = nullptr;
  s.body = nullptr;
  s.present = false;
  s.nextFree = freeSlot_;
  freeSlot_ = c.slot_;
  c.world_ = nullptr;
  c.slot_ = -1;
  --liveColliders_;
}

void PhysicsWorld::Forget(Collider2D& c) {
  Unregister(c);
  std::erase_if(ignored_, [&](const auto& p) { return p.first == &c || p.second == &c; });
}

void PhysicsWorld::Reshaped(Collider2D& c) {
  if (c.world_ == this) SyncLate(static_cast<uint32_t>(c.slot_));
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
    SyncLate(static_cast<uint32_t>(c.slot_));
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
    if (slots_[c.slot_].body == &b) SyncLate(static_cast<uint32_t>(c.slot_));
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
    if (slots_[c.slot_].body == &b) SyncLate(static_cast<uint32_t>(c.slot_));
  });
}

// --- Shapes ------------------------------------------------------------------

namespace {

// An object's local-to-world map, composed once per collider rather than per
// point. "plain" (no rotation or scale anywhere up the chain) is the common
// case and costs one addition per point.
struct Affine {
  Vec2 origin;
  Vec2 ax{1.0f, 0.0f}, ay{0.0f, 1.0f};
  bool plain = true;
  bool unturned = true;  // no rotation up the chain: ax.y and ay.x are zero
  Vec2 Apply(Vec2 p) const { return plain ? origin + p : origin + ax * p.x + ay * p.y; }
  Vec2 Linear(Vec2 v) const { return ax * v.x + ay * v.y; }
};

inline Affine WorldAffine(const SceneObject& o) {
  const Transform& t = o.transform;
  Affine a;
  a.origin = t.localPosition;
  if (t.localRotation != 0.0f || t.localScale.x != 1.0f || t.localScale.y != 1.0f) {
    a.plain = false;
    // Scaled but not turned (every pellet): the axes are the scale itself,
    // exactly what turning by zero degrees gives, without the sine and cosine.
    if (t.localRotation == 0.0f) {
      a.ax = {t.localScale.x, 0.0f};
      a.ay = {0.0f, t.localScale.y};
    } else {
      a.unturned = false;
      a.ax = Rotate({t.localScale.x, 0.0f}, t.localRotation);
      a.ay = Rotate({0.0f, t.localScale.y}, t.localRotation);
    }
  }
  if (!o.Parent()) return a;
  const Affine p = WorldAffine(*o.Parent());
  a.origin = p.Apply(a.origin);
  a.unturned = a.unturned && p.unturned;
  if (!p.plain) {
    a.ax = p.Linear(a.ax);
    a.ay = p.Linear(a.ay);
    a.plain = false;
  }
  return a;
}

// The circle scale of an unturned map without square roots: the length of
// (x, 0) is |x| exactly (the root of a correctly rounded square), save where
// the square over- or underflows.
inline float UnturnedScale(const Affine& w) {
  const float sx = std::abs(w.ax.x), sy = std::abs(w.ay.y);
  constexpr float kLo = 1e-18f, kHi = 1e18f;
  if (sx < kLo || sx > kHi || sy < kLo || sy > kHi) return std::max(w.ax.Length(), w.ay.Length());
  return std::max(sx, sy);
}

}  // namespace

void PhysicsWorld::KillProxies(const ColliderSlot& s) {
  for (uint32_t i = s.firstProxy; i < s.firstProxy + s.proxyCount && i < proxies_.size(); ++i) proxies_[i].layer = -1;
}

void PhysicsWorld::SyncSlot(uint32_t index) {
  ColliderSlot& s = slots_[index];
  s.firstProxy = static_cast<uint32_t>(proxies_.size());
  s.proxyCount = 0;
  const Collider2D* c = s.collider;
  if (!c) {
    s.present = false;
    return;
  }
  s.simulatedBody = s.body && s.body->IsSimulated();
  s.present = !s.body || s.simulatedBody;
  if (!s.present) return;
  const int layer = c->Layer();
  s.layer = layer >= 0 && layer < 32 ? layer : -1;
  s.layerBit = s.layer >= 0 ? 1u << s.layer : 0u;
  s.trigger = c->isTrigger;

  const Affine w = WorldAffine(c->Object());
  ShapeProxy p;
  p.slot = index;
  p.layer = static_cast<int8_t>(s.layer);
  switch (c->GetShape()) {
    case Collider2D::Shape::Circle: {
      const float scale = w.plain ? 1.0f : w.unturned ? UnturnedScale(w) : std::max(w.ax.Length(), w.ay.Length());
      p.p0 = p.p1 = w.Apply(c->offset);
      p.radius = std::max(static_cast<const CircleCollider2D*>(c)->radius * scale, 0.0f);
      PushProxy(p);
      break;
    }
    case Collider2D::Shape::Box: {
      const Vec2 size = static_cast<const BoxCollider2D*>(c)->size;
      p.kind = ProxyKind::Box;
      p.p0 = w.Apply(c->offset);
      if (w.plain) {
        p.p1 = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
      } else {
        const float lx = w.ax.Length(), ly = w.ay.Length();
        p.p1 = {std::abs(size.x) * lx * 0.5f, std::abs(size.y) * ly * 0.5f};
        p.axis = lx > 0.0f ? w.ax / lx : Vec2{1.0f, 0.0f};
      }
      PushProxy(p);
      break;
    }
    case Collider2D::Shape::Edge: {
      const auto* e = static_cast<const EdgeCollider2D*>(c);
      const std::vector<Vec2>& pts = e->Points();
      p.radius = std::max(e->edgeRadius, 0.0f);
      Vec2 prev = w.Apply(c->offset + pts[0]);
      for (size_t i = 1; i < pts.size(); ++i) {
        const Vec2 cur = w.Apply(c->offset + pts[i]);
        p.p0 = prev;
        p.p1 = cur;
        PushProxy(p);
        prev = cur;
      }
      break;
    }
  }
  s.proxyCount = static_cast<uint32_t>(proxies_.size()) - s.firstProxy;
  Aabb b = proxyBounds_[s.firstProxy];
  for (uint32_t i = s.firstProxy + 1; i < s.firstProxy + s.proxyCount; ++i) {
    const Aabb& q = proxyBounds_[i];
    b = {{std::min(b.lo.x, q.lo.x), std::min(b.lo.y, q.lo.y)}, {std::max(b.hi.x, q.hi.x), std::max(b.hi.y, q.hi.y)}};
  }
  s.bounds = b;
}

void PhysicsWorld::SyncLate(uint32_t index) {
  ColliderSlot& s = slots_[index];
  KillProxies(s);
  SyncSlot(index);
  if (s.present && s.proxyCount > 0) late_.Add(index, s.bounds);
  if (proxyStamp_.size() < proxies_.size()) proxyStamp_.resize(proxies_.size(), 0u);
}

void PhysicsWorld::RebuildAll() {
  proxies_.clear();
  proxyBounds_.clear();
  triggers_.clear();
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    ColliderSlot& s = slots_[i];
    SyncSlot(i);
    if (s.present && s.trigger) triggers_.push_back(i);
  }
  gridProxies_ = static_cast<uint32_t>(proxies_.size());
  // Room for colliders re-synced before the next step.
  Headroom(proxies_, proxies_.size() + proxies_.size() / 2);
  Headroom(proxyBounds_, proxies_.capacity());
  grid_.Build(proxies_, proxyBounds_);
  late_.Reset(grid_.Region(), grid_.CellSize() * 8.0f, slots_.size());
  if (proxyStamp_.size() < proxies_.capacity()) proxyStamp_.resize(proxies_.capacity(), 0u);
}

void PhysicsWorld::SyncTransforms() { RebuildAll(); }

// --- The step ----------------------------------------------------------------

void PhysicsWorld::RunPhase(Scene& scene) {
  Integrate(scene.GetTime().DeltaTime());
  RebuildAll();
  FindPairs();
  DispatchEnters();
}

void PhysicsWorld::Integrate(float dt) {
  for (Rigidbody2D* b : bodies_) {
    if (!b->simulated) {
      b->ClearForce();
      continue;
    }
    Vec2 v = b->velocity;
    if (b->bodyType == BodyType::Dynamic) {
      // Velocity first, then drag, as the reference integrator does.
      const float invMass = b->mass > 0.0f ? 1.0f / b->mass : 1.0f;
      const Vec2 force = b->PendingForce();
      v += force * (invMass * dt);
      if (b->linearDrag > 0.0f) {
        v *= 1.0f / (1.0f + dt * b->linearDrag);
        // Only when coasting: a small push must still start a body moving.
        if (force.x == 0.0f && force.y == 0.0f && v.x * v.x + v.y * v.y < kRestSpeed * kRestSpeed) v = {};
      }
    }
    b->ClearForce();
    b->velocity = v;
    if ((v.x != 0.0f || v.y != 0.0f) && dt != 0.0f) {
      SceneObject& o = b->Object();
      if (!o.Parent()) o.transform.localPosition = o.transform.localPosition + v * dt;  // the common case
      else o.SetPosition(o.Position() + v * dt);
    }
  }
}

void PhysicsWorld::FindPairs() {
  pairs_.clear();
  auto consider = [&](const ColliderSlot& t, uint32_t tp, uint32_t q) {
    const ShapeProxy& other = proxies_[q];
    if (other.layer < 0 || !proxyBounds_[tp].Overlaps(proxyBounds_[q])) return;
    const ColliderSlot& c = slots_[other.slot];
    if (&c == &t) return;
    if (c.trigger && c.id < t.id) return;  // that trigger's own search finds the pair
    if (!t.simulatedBody && !c.simulatedBody) return;
    if (t.body && t.body == c.body) return;
    if (!LayersCollide(t.layer, c.layer)) return;
    if (!physics::ProxiesOverlap(proxies_[tp], other)) return;
    if (!ignored_.empty() && IsIgnoringCollision(*t.collider, *c.collider)) return;
    const bool tLow = t.id < c.id;
    pairs_.push_back({tLow ? (uint64_t{t.id} << 32 | c.id) : (uint64_t{c.id} << 32 | t.id),
                      tLow ? proxies_[tp].slot : other.slot, tLow ? other.slot : proxies_[tp].slot,
                      t.trigger && c.trigger});
  };
  for (const uint32_t ti : triggers_) {
    const ColliderSlot& t = slots_[ti];
    if (t.layer < 0) continue;  // collides with nothing
    for (uint32_t tp = t.firstProxy; tp < t.firstProxy + t.proxyCount; ++tp) {
      if (grid_.InGrid(tp)) {
        const auto r = grid_.ProxyRange(tp);
        // Only the layers this trigger's layer collides with.
        for (uint32_t layers = grid_.Layers() & layerMatrix_[t.layer]; layers; layers &= layers - 1) {
          const int g = grid_.GroupOf(std::countr_zero(layers));
          for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
              for (const auto& e : grid_.Cell(g, x, y)) {
                if (!e.box.Overlaps(proxyBounds_[tp])) continue;
                const uint32_t q = e.proxy;
                // Only the first cell both proxies share tests the pair.
                const auto rq = grid_.ProxyRange(q);
                if (x != std::max(r.x0, rq.x0) || y != std::max(r.y0, rq.y0)) continue;
                consider(t, tp, q);
              }
        }
      }
      if (!proxyBounds_[tp].Inside(grid_.Region()))
        for (const uint32_t q : grid_.Outsiders()) consider(t, tp, q);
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

void PhysicsWorld::NoteOverflow(size_t found, size_t capacity) {
  lastDropped_ = found > capacity ? static_cast<int>(found - capacity) : 0;
  if (lastDropped_ == 0 || overflowedQueries_++ > 0) return;
  // Formatted on the stack: this happens mid-frame, where nothing allocates.
  char text[160];
  const auto r = fmt::format_to_n(text, sizeof text,
                                  "PhysicsWorld: a query found {} colliders for a buffer of {}; the nearest were kept "
                                  "(later overflows are counted, not logged)",
                                  found, capacity);
  Log::Warning(std::string_view(text, std::min(r.size, sizeof text)));
}

}  // namespace engine
