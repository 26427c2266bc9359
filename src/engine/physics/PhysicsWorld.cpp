#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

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

constexpr float kInf = std::numeric_limits<float>::infinity();

// Both components +0 or -0 (NaN is not zero), from the bits: the float
// comparisons cost several instructions each, for every body at every step.
inline bool IsZero(Vec2 v) {
  return ((std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y)) & 0x7FFFFFFFu) == 0;
}

// A scale of exactly (1, 1), as the bits of the pair.
const uint64_t kUnitScaleBits = std::bit_cast<uint64_t>(Vec2{1.0f, 1.0f});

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
  s = ColliderSlot{};
  s.collider = &c;
  s.body = c.AttachedRigidbody();
  s.id = nextId_++;
  c.world_ = this;
  c.slot_ = index;
  ++liveColliders_;
  if (found_.capacity() < slots_.size()) found_.reserve(slots_.capacity());
  Resync(static_cast<uint32_t>(index));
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
  for (uint32_t i = s.firstProxy; i < s.firstProxy + s.proxyCap; ++i) proxies_[i].layer = -1;
}

inline PhysicsWorld::Reading PhysicsWorld::Status(const ColliderSlot& s) const {
  Reading r;
  const Collider2D* c = s.collider;
  if (!c) return r;
  r.simulatedBody = s.body && s.body->IsSimulated();
  r.present = !s.body || r.simulatedBody;
  if (!r.present) return r;
  const int layer = c->Layer();
  r.layer = layer >= 0 && layer < 32 ? layer : -1;
  r.trigger = c->isTrigger;
  return r;
}

namespace {

ShapeProxy CircleProxy(const CircleCollider2D& c, const Affine& w) {
  ShapeProxy p;
  const float scale = w.plain ? 1.0f : w.unturned ? UnturnedScale(w) : std::max(w.ax.Length(), w.ay.Length());
  p.p0 = p.p1 = w.Apply(c.offset);
  p.radius = std::max(c.radius * scale, 0.0f);
  return p;
}

ShapeProxy BoxProxy(const BoxCollider2D& c, const Affine& w) {
  ShapeProxy p;
  p.kind = ProxyKind::Box;
  p.p0 = w.Apply(c.offset);
  if (w.plain) {
    p.p1 = {std::abs(c.size.x) * 0.5f, std::abs(c.size.y) * 0.5f};
  } else {
    const float lx = w.ax.Length(), ly = w.ay.Length();
    p.p1 = {std::abs(c.size.x) * lx * 0.5f, std::abs(c.size.y) * ly * 0.5f};
    p.axis = lx > 0.0f ? w.ax / lx : Vec2{1.0f, 0.0f};
  }
  return p;
}

}  // namespace

void PhysicsWorld::ReadShape(uint32_t index, int layer) {
  ColliderSlot& s = slots_[index];
  const Collider2D* c = s.collider;
  shape_.clear();
  const Affine w = WorldAffine(c->Object());
  ShapeProxy p;
  switch (c->GetShape()) {
    case Collider2D::Shape::Circle: p = CircleProxy(*static_cast<const CircleCollider2D*>(c), w); break;
    case Collider2D::Shape::Box: p = BoxProxy(*static_cast<const BoxCollider2D*>(c), w); break;
    case Collider2D::Shape::Edge: {
      const auto* e = static_cast<const EdgeCollider2D*>(c);
      const std::vector<Vec2>& pts = e->Points();
      Headroom(shape_, pts.size());
      p.radius = std::max(e->edgeRadius, 0.0f);
      p.slot = index;
      p.layer = static_cast<int8_t>(layer);
      Vec2 prev = w.Apply(c->offset + pts[0]);
      for (size_t i = 1; i < pts.size(); ++i) {
        const Vec2 cur = w.Apply(c->offset + pts[i]);
        p.p0 = prev;
        p.p1 = cur;
        shape_.push_back(p);
        prev = cur;
      }
      s.seen = EdgeSeen(*e);
      return;
    }
  }
  p.slot = index;
  p.layer = static_cast<int8_t>(layer);
  shape_.push_back(p);
}

// A polyline on a root object that was neither reshaped nor moved since it
// was last read (a wall, or a tail already read when it was reshaped this
// frame) is skipped by the step.
PhysicsWorld::EdgeState PhysicsWorld::EdgeSeen(const EdgeCollider2D& e) {
  const SceneObject& o = e.Object();
  if (o.Parent()) return {};
  const Transform& t = o.transform;
  return {t.localPosition, t.localScale, e.offset, t.localRotation, e.edgeRadius, e.version_, true};
}

// A piece that left its box through a side is likely to keep going that way
// (the growing end of a tail, a view edge following the camera), so its new
// box reaches further on that side; a piece on a moving body, along the
// body's velocity. One that jumped clear of its box (teleported, or filed for
// the first time) gets the plain margin.
void PhysicsWorld::NoteLate(uint32_t proxy) {
  const Aabb& b = proxyBounds_[proxy];
  const Aabb old = proxyMargin_[proxy];
  Aabb m = Fattened(b);
  const ShapeProxy& p = proxies_[proxy];
  const Rigidbody2D* body = slots_[p.slot].body;
  if (body && body->simulated && body->bodyType == BodyType::Dynamic && !IsZero(body->velocity)) {
    // A moving body goes on along its velocity: a dragged one as far as it
    // can still coast (the sum of its coming steps is v / drag), others for
    // a quarter of a second; at most half a cell either way.
    const float drag = body->linearDrag;
    const float time = drag > 0.0f ? 1.0f / drag : kLeadTime;
    const float reach = grid_.CellSize() * 0.5f;
    const Vec2 ahead{std::clamp(body->velocity.x * time, -reach, reach), std::clamp(body->velocity.y * time, -reach, reach)};
    (ahead.x > 0.0f ? m.hi.x : m.lo.x) += ahead.x;
    (ahead.y > 0.0f ? m.hi.y : m.lo.y) += ahead.y;
  } else if (b.Overlaps(old)) {
    // Sides crossed get the lead; the others keep what room they had ahead,
    // up to the same reach.
    const float reach = margin_ + lead_;
    m.lo.x = b.lo.x < old.lo.x ? b.lo.x - reach : std::min(m.lo.x, std::max(old.lo.x, b.lo.x - reach));
    m.hi.x = b.hi.x > old.hi.x ? b.hi.x + reach : std::max(m.hi.x, std::min(old.hi.x, b.hi.x + reach));
    m.lo.y = b.lo.y < old.lo.y ? b.lo.y - reach : std::min(m.lo.y, std::max(old.lo.y, b.lo.y - reach));
    m.hi.y = b.hi.y > old.hi.y ? b.hi.y + reach : std::max(m.hi.y, std::min(old.hi.y, b.hi.y + reach));
  }
  proxyMargin_[proxy] = m;
  if (!late_.Add(proxy, p.slot, p.layer, m)) proxyMargin_[proxy] = {{-kInf, -kInf}, {kInf, kInf}};
  ++lateSinceRebuild_;
}

void PhysicsWorld::Resync(uint32_t index) {
  ColliderSlot& s = slots_[index];
  const Collider2D* c = s.collider;
  if (!c) return;
  const Reading r = Status(s);
  if (r.present != s.present || r.layer != s.layer) {
    if (r.present) ReadShape(index, r.layer);
    Relocate(index, r);
    return;
  }
  s.simulatedBody = r.simulatedBody;
  s.trigger = r.trigger;
  if (!s.present) return;
  const uint32_t i = s.firstProxy;
  switch (c->GetShape()) {
    case Collider2D::Shape::Circle: {
      const auto& circle = *static_cast<const CircleCollider2D*>(c);
      const SceneObject& o = c->Object();
      const Transform& t = o.transform;
      ShapeProxy& p = proxies_[i];
      if (!o.Parent() && t.localRotation == 0.0f && t.localScale.x == 1.0f && t.localScale.y == 1.0f) {
        // Every pellet: nothing but a position to follow.
        const Vec2 centre = t.localPosition + circle.offset;
        const float radius = std::max(circle.radius, 0.0f);
        p.p0 = p.p1 = centre;
        p.radius = radius;
        proxyBounds_[i] = {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
      } else {
        const ShapeProxy q = CircleProxy(circle, WorldAffine(o));
        p.p0 = q.p0;
        p.p1 = q.p1;
        p.radius = q.radius;
        proxyBounds_[i] = p.Bounds();
      }
      break;
    }
    case Collider2D::Shape::Box: {
      ShapeProxy p = BoxProxy(*static_cast<const BoxCollider2D*>(c), WorldAffine(c->Object()));
      p.slot = index;
      p.layer = static_cast<int8_t>(s.layer);
      proxies_[i] = p;
      proxyBounds_[i] = p.Bounds();
      break;
    }
    case Collider2D::Shape::Edge: {
      const auto& e = *static_cast<const EdgeCollider2D*>(c);
      if (s.seen.valid && s.seen == EdgeSeen(e)) return;
      if (!PlaceEdge(index, e)) {
        ReadShape(index, s.layer);
        Relocate(index, r);
      }
      return;
    }
  }
  if (!proxyBounds_[i].Inside(proxyMargin_[i])) NoteLate(i);  // NaN too
}

// Resync for every slot, with the case of nearly every frame inline: a
// circle on a root object that is neither turned nor scaled (a pellet) and
// whose collider and body are as they were.
void PhysicsWorld::ResyncAll() {
  const uint32_t n = static_cast<uint32_t>(slots_.size());
  for (uint32_t index = 0; index < n; ++index) {
    ColliderSlot& s = slots_[index];
    const Collider2D* c = s.collider;
    if (!c) continue;
    const Rigidbody2D* b = s.body;
    const SceneObject& o = c->Object();
    const Transform& t = o.transform;
    if (c->GetShape() != Collider2D::Shape::Circle || !s.present || o.layer != s.layer || o.Parent() ||
        (b && !(b->simulated && b->IsActiveAndEnabled())) || !IsZero(Vec2{t.localRotation, 0.0f}) ||
        std::bit_cast<uint64_t>(t.localScale) != kUnitScaleBits) {
      Resync(index);
      continue;
    }
    s.trigger = c->isTrigger;
    const auto& circle = *static_cast<const CircleCollider2D*>(c);
    const Vec2 centre = t.localPosition + circle.offset;
    const float radius = std::max(circle.radius, 0.0f);
    const uint32_t i = s.firstProxy;
    ShapeProxy& p = proxies_[i];
    p.p0 = p.p1 = centre;
    p.radius = radius;
    Aabb& bounds = proxyBounds_[i];
    bounds = {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
    if (!bounds.Inside(proxyMargin_[i])) NoteLate(i);  // NaN too
  }
}

// A polyline that slides (the old end cut, corners added at the new one, as a
// tail does) keeps its unchanged segments where they were: the block is a
// ring, turned by the number of segments cut from the old end. They are
// recognised by the end point of the new first segment, which a cut leaves
// alone. A segment equal to the piece already in its place is not touched.
bool PhysicsWorld::PlaceEdge(uint32_t index, const EdgeCollider2D& e) {
  ColliderSlot& s = slots_[index];
  const std::vector<Vec2>& pts = e.Points();
  const uint32_t m = static_cast<uint32_t>(pts.size()) - 1, cap = s.proxyCap;
  if (m > cap) return false;
  const Affine w = WorldAffine(e.Object());
  const Vec2 off = e.offset;
  const float radius = std::max(e.edgeRadius, 0.0f);
  const int8_t layer = static_cast<int8_t>(s.layer);
  const uint32_t first = s.firstProxy, end = first + cap;
  if (s.proxyCount > 0) {
    const Vec2 firstEnd = w.Apply(off + pts[1]);
    const uint32_t look = std::min(s.proxyCount, 4u);
    for (uint32_t k = 0; k < look; ++k) {
      const ShapeProxy& old = proxies_[first + (s.ring + k) % cap];
      if (old.layer >= 0 && old.p1 == firstEnd) {
        s.ring = (s.ring + k) % cap;
        break;
      }
    }
  }
  Vec2 prev = w.Apply(off + pts[0]);
  uint32_t i = first + s.ring;
  for (uint32_t j = 0; j < cap; ++j, ++i) {
    if (i == end) i = first;
    ShapeProxy& p = proxies_[i];
    if (j >= m) {
      p.layer = -1;
      continue;
    }
    const Vec2 cur = w.Apply(off + pts[j + 1]);
    if (p.layer == layer && p.p0 == prev && p.p1 == cur && p.radius == radius) {
      prev = cur;
      continue;
    }
    p.p0 = prev;
    p.p1 = cur;
    p.radius = radius;
    p.layer = layer;
    p.slot = index;
    p.kind = ProxyKind::Capsule;
    proxyBounds_[i] = p.Bounds();
    if (!proxyBounds_[i].Inside(proxyMargin_[i])) NoteLate(i);  // NaN too
    prev = cur;
  }
  s.proxyCount = m;
  s.seen = EdgeSeen(e);
  return true;
}

void PhysicsWorld::Relocate(uint32_t index, const Reading& r) {
  ColliderSlot& s = slots_[index];
  KillProxies(s);
  s.present = r.present;
  s.simulatedBody = r.simulatedBody;
  s.trigger = r.trigger;
  s.layer = r.layer;
  s.layerBit = r.layer >= 0 ? 1u << r.layer : 0u;
  s.proxyCount = s.proxyCap = s.ring = 0;
  s.firstProxy = static_cast<uint32_t>(proxies_.size());
  if (!s.present) return;
  // Room for a polyline to gain a few corners in place.
  const uint32_t m = static_cast<uint32_t>(shape_.size());
  s.proxyCap = m > 1 ? m + 4 : m;
  const size_t end = proxies_.size() + s.proxyCap;
  proxies_.resize(end);
  proxyBounds_.resize(end);
  proxyMargin_.resize(end);
  if (proxyStamp_.size() < proxies_.capacity()) proxyStamp_.resize(proxies_.capacity(), 0u);
  for (uint32_t j = 0; j < s.proxyCap; ++j) {
    const uint32_t i = s.firstProxy + j;
    proxies_[i] = j < m ? shape_[j] : ShapeProxy{};
    proxyBounds_[i] = proxies_[i].Bounds();
    proxyMargin_[i] = {{kInf, kInf}, {-kInf, -kInf}};  // meets nothing: filed when first used
    if (j < m) NoteLate(i);
  }
  s.proxyCount = m;
}

// Packs every slot's pieces again (dropping the blocks left behind by
// relocations and the ring turns) and files them all in the grid, each by the
// box it had: a piece that has been moving keeps the room ahead of it. Boxes
// start afresh when the grid or the margin changed. Every piece is current
// (the step resyncs first), so nothing is read from the colliders here.
void PhysicsWorld::Rebuild() {
  grid_.ApplyPending();
  const bool fresh = rebuildNeeded_;
  if (fresh) {
    margin_ = pendingMargin_ >= 0.0f ? pendingMargin_ : grid_.CellSize() / 80.0f;
    lead_ = grid_.CellSize() * 0.25f;
  }
  const Aabb none{{kInf, kInf}, {-kInf, -kInf}};
  spareProxies_.clear();
  spareBounds_.clear();
  spareMargin_.clear();
  liveProxies_ = 0;
  for (ColliderSlot& s : slots_) {
    const uint32_t oldFirst = s.firstProxy, oldCap = s.proxyCap, oldRing = s.ring, m = s.proxyCount;
    s.firstProxy = static_cast<uint32_t>(spareProxies_.size());
    s.ring = 0;
    if (!s.present || m == 0) {
      s.proxyCount = s.proxyCap = 0;
      continue;
    }
    s.proxyCap = m > 1 ? m + 4 : m;
    for (uint32_t j = 0; j < s.proxyCap; ++j) {
      if (j >= m) {
        spareProxies_.emplace_back();
        spareBounds_.push_back(ShapeProxy{}.Bounds());
        spareMargin_.push_back(none);
        continue;
      }
      const uint32_t i = oldFirst + (oldRing + j) % oldCap;
      const Aabb& b = proxyBounds_[i];
      const Aabb& box = proxyMargin_[i];
      const bool keep = !fresh && b.Inside(box) && std::isfinite(box.lo.x) && std::isfinite(box.lo.y) &&
                        std::isfinite(box.hi.x) && std::isfinite(box.hi.y);
      spareProxies_.push_back(proxies_[i]);
      spareBounds_.push_back(b);
      spareMargin_.push_back(keep ? box : Fattened(b));
    }
    liveProxies_ += m;
  }
  std::swap(proxies_, spareProxies_);
  std::swap(proxyBounds_, spareBounds_);
  std::swap(proxyMargin_, spareMargin_);
  // Room for pieces filed again before the next rebuild, in both sets.
  const size_t room = proxies_.size() + proxies_.size() / 2;
  for (auto* v : {&proxies_, &spareProxies_}) Headroom(*v, room);
  for (auto* v : {&proxyBounds_, &proxyMargin_, &spareBounds_, &spareMargin_}) Headroom(*v, room);
  grid_.Build(proxies_, proxyMargin_);
  late_.Reset(grid_, 4 * (liveProxies_ / 8 + 256));
  lateSinceRebuild_ = 0;
  rebuildNeeded_ = false;
  ++rebuilds_;
  if (proxyStamp_.size() < proxies_.capacity()) proxyStamp_.resize(proxies_.capacity(), 0u);
}

// Once the late index holds an eighth of the pieces, or the array has grown
// that much past them, queries pay more for it than a rebuild costs.
bool PhysicsWorld::RebuildDue() const {
  const size_t limit = liveProxies_ / 8 + 256;
  return rebuildNeeded_ || lateSinceRebuild_ > limit || proxies_.size() > liveProxies_ + liveProxies_ / 4 + limit;
}

void PhysicsWorld::SyncTransforms() {
  ResyncAll();
  Rebuild();
}

void PhysicsWorld::SetMargin(float margin) {
  if (std::isfinite(margin) && margin >= 0.0f) {
    pendingMargin_ = margin;
    rebuildNeeded_ = true;
  }
}

// --- The step ----------------------------------------------------------------

void PhysicsWorld::RunPhase(Scene& scene) {
  Integrate(scene.GetTime().DeltaTime());
  ResyncAll();
  if (RebuildDue()) Rebuild();
  triggers_.clear();
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].present && slots_[i].trigger && slots_[i].layer >= 0) triggers_.push_back(i);
  FindPairs();
  DispatchEnters();
}

void PhysicsWorld::Integrate(float dt) {
  // Bodies that share a drag (every pellet) share its factor: one division.
  float lastDrag = -1.0f, dragFactor = 1.0f;
  for (Rigidbody2D* b : bodies_) {
    const Vec2 force = b->pendingForce_;
    b->pendingForce_ = {};
    if (!b->simulated) continue;
    Vec2 v = b->velocity;
    if (b->bodyType == BodyType::Dynamic) {
      // Velocity first, then drag, as the reference integrator does.
      const bool pushed = !IsZero(force);
      if (pushed) {
        const float invMass = b->mass > 0.0f ? 1.0f / b->mass : 1.0f;
        v += force * (invMass * dt);
      }
      if (const float drag = b->linearDrag; drag > 0.0f) {
        if (drag != lastDrag) {
          lastDrag = drag;
          dragFactor = 1.0f / (1.0f + dt * drag);
        }
        v *= dragFactor;
        // Only when coasting: a small push must still start a body moving.
        if (!pushed && v.x * v.x + v.y * v.y < kRestSpeed * kRestSpeed) v = {};
      }
      b->velocity = v;
    }
    if (!IsZero(v) && dt != 0.0f) {
      SceneObject& o = b->Object();
      if (!o.Parent()) o.transform.localPosition = o.transform.localPosition + v * dt;  // the common case
      else o.SetPosition(o.Position() + v * dt);
    }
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
  return ignored_.empty() || !IsIgnoringCollision(*t.collider, *c.collider);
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
