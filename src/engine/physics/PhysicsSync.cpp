// Keeping every collider's pieces current in the broadphase: reading shapes
// from the transforms, rewriting pieces in place while they stay inside the
// boxes they were filed by, filing those that leave in the late index, and
// rebuilding the grid once enough have.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using physics::Aabb;
using physics::Headroom;
using physics::IsZero;
using physics::kInf;
using physics::kUnitScaleBits;
using physics::ProxyKind;
using physics::ShapeProxy;

namespace {

// The margin box of an unused piece: it meets nothing, so a piece used again
// is filed again (the grid and the late index may no longer list it, if a
// rebuild came between), wherever it lies.
constexpr Aabb kMeetsNothing{{kInf, kInf}, {-kInf, -kInf}};

[[gnu::always_inline]] inline bool SameBits(Vec2 a, Vec2 b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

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

// The map of one object's own transform, before its parents'.
[[gnu::always_inline]] inline Affine LocalAffine(const Transform& t) {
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
  return a;
}

// A child's map followed by its parent's.
[[gnu::always_inline]] inline Affine Compose(Affine a, const Affine& p) {
  a.origin = p.Apply(a.origin);
  a.unturned = a.unturned && p.unturned;
  if (!p.plain) {
    a.ax = p.Linear(a.ax);
    a.ay = p.Linear(a.ay);
    a.plain = false;
  }
  return a;
}

Affine WorldAffine(const SceneObject& o) {
  const Affine a = LocalAffine(o.transform);
  return o.Parent() ? Compose(a, WorldAffine(*o.Parent())) : a;
}

// The circle scale of an unturned map without square roots: the length of
// (x, 0) is |x| exactly (the root of a correctly rounded square), save where
// the square over- or underflows.
[[gnu::always_inline]] inline float UnturnedScale(const Affine& w) {
  const float sx = std::abs(w.ax.x), sy = std::abs(w.ay.y);
  constexpr float kLo = 1e-18f, kHi = 1e18f;
  if (sx < kLo || sx > kHi || sy < kLo || sy > kHi) return std::max(w.ax.Length(), w.ay.Length());
  return std::max(sx, sy);
}

[[gnu::always_inline]] inline ShapeProxy CircleProxy(const CircleCollider2D& c, const Affine& w) {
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

// What a polyline's pieces are read from now, under the map w of its object.
// A polyline whose state is as it was (a wall, a tail below an unmoved snake
// that was already read when it was reshaped this frame) is skipped by the
// step. A template only so that it need not name the world's private type.
template <class State>
State SeenFrom(const EdgeCollider2D& e, uint32_t version, const Affine& w) {
  State st;
  st.origin = w.origin;
  st.ax = w.ax;
  st.ay = w.ay;
  st.plain = w.plain;
  st.offset = e.offset;
  st.radius = e.edgeRadius;
  st.version = version;
  st.valid = true;
  return st;
}

}  // namespace

void PhysicsWorld::KillProxies(const ColliderSlot& s) {
  for (uint32_t i = s.firstProxy; i < s.firstProxy + s.proxyCap; ++i) {
    proxies_[i].layer = -1;
    proxyMargin_[i] = kMeetsNothing;
  }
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
      // As much room as the collider keeps for its points: a tail that grows
      // into its own headroom is read without growing this.
      Headroom(shape_, pts.capacity());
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
      s.seen = SeenFrom<EdgeState>(*e, e->version_, w);
      return;
    }
  }
  p.slot = index;
  p.layer = static_cast<int8_t>(layer);
  shape_.push_back(p);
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
    // a quarter of a second; at most a quarter of a cell either way. A
    // longer reach files a freshly scattered pellet less often but over more
    // cells, and a field of pellets under many wide queries (a match's AI
    // senses) pays more for the cells than for the filing.
    const float drag = body->linearDrag;
    const float time = drag > 0.0f ? 1.0f / drag : kLeadTime;
    const float reach = grid_.CellSize() * 0.25f;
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
        proxyBounds_[i] = physics::CircleBounds(centre, radius);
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
      const EdgeState now = SeenFrom<EdgeState>(e, e.version_, WorldAffine(e.Object()));
      if (s.seen.valid && s.seen == now) return;
      if (!PlaceEdge(index, e, now)) {
        ReadShape(index, s.layer);
        Relocate(index, r);
      }
      return;
    }
  }
  if (!proxyBounds_[i].Inside(proxyMargin_[i])) NoteLate(i);  // NaN too
}

PhysicsWorld::ScaledCircle PhysicsWorld::ScaledCircle::Of(Vec2 scale, const CircleCollider2D& c) {
  ScaledCircle sc;
  sc.scale = scale;
  sc.offset = c.offset;
  sc.radius = c.radius;
  if (std::bit_cast<uint64_t>(scale) == kUnitScaleBits) {
    sc.alongX = c.offset;
    sc.alongY = {-0.0f, -0.0f};
    sc.scaledRadius = std::max(c.radius, 0.0f);
  } else {
    Affine w;
    w.plain = false;
    w.ax = {scale.x, 0.0f};
    w.ay = {0.0f, scale.y};
    // What CircleProxy makes of an unturned map: Apply's sums, in its order.
    sc.alongX = w.ax * c.offset.x;
    sc.alongY = w.ay * c.offset.y;
    sc.scaledRadius = std::max(c.radius * UnturnedScale(w), 0.0f);
  }
  return sc;
}

// Resync for every slot, with the case of nearly every frame inline: a
// present circle whose collider and body are as they were, on an unturned
// object that is a root or hangs from a root that is only moved (the pool
// every pellet hangs from). A circle whose centre and radius come out as they
// were (a pellet at rest) leaves its piece alone.
void PhysicsWorld::ResyncAll() {
  // The triggers are listed on the way, for the pair search.
  triggers_.clear();
  const uint32_t n = static_cast<uint32_t>(slots_.size());
  ColliderSlot* const slots = slots_.data();  // Resync adds no slots
  // Other parents' maps (turned or scaled ones) are composed once for a run
  // of their children: nothing in the pass moves an object, so a map holds
  // throughout. Two are kept, as children of two parents often join in turns.
  struct ParentMap {
    const SceneObject* parent = nullptr;
    Affine map;
  };
  ParentMap parents[2];
  uint32_t nextParent = 0;
  const auto mapOf = [&](const SceneObject* parent) __attribute__((always_inline)) -> const Affine& {
    if (parents[0].parent == parent) return parents[0].map;
    if (parents[1].parent == parent) return parents[1].map;
    ParentMap& m = parents[nextParent++ & 1];
    m.parent = parent;
    m.map = WorldAffine(*parent);
    return m.map;
  };
  const auto place = [&](uint32_t i, Vec2 centre, float radius) __attribute__((always_inline)) {
    ShapeProxy& p = proxies_[i];
    // Unchanged to the bit: the piece, its box and its filing all stand.
    if (std::bit_cast<uint64_t>(p.p0) == std::bit_cast<uint64_t>(centre) &&
        std::bit_cast<uint32_t>(p.radius) == std::bit_cast<uint32_t>(radius))
      return;
    p.p0 = p.p1 = centre;
    p.radius = radius;
    Aabb& bounds = proxyBounds_[i];
    bounds = physics::CircleBounds(centre, radius);
    if (!bounds.Inside(proxyMargin_[i])) NoteLate(i);  // NaN too
  };
  // The last parent found to be a root that is only moved, and where it is:
  // pellets come in long runs below one such pool, and it is judged once for
  // the run. Until one is found a root object counts as hanging from one at
  // (-0, -0), which adds nothing to any position.
  const SceneObject* movedRoot = nullptr;
  Vec2 rootAt{-0.0f, -0.0f};
  for (uint32_t index = 0; index < n; ++index) {
    ColliderSlot& s = slots[index];
    const Collider2D* c = s.collider;
    if (!c) continue;
    const SceneObject& o = c->Object();
    const Transform& t = o.transform;
    // A body switched off or on re-syncs the colliders below it at once, so
    // the body of a present slot is enabled; only `simulated` is read here.
    const Rigidbody2D* b = s.body;
    if (!s.presentCircle || o.layer != s.layer || (b && !b->simulated) || !IsZero(Vec2{t.localRotation, 0.0f})) {
      Resync(index);
      if (s.present && s.trigger && s.layer >= 0) triggers_.push_back(index);
      continue;
    }
    if (c->isTrigger) [[unlikely]] {
      s.trigger = true;
      if (s.layer >= 0) triggers_.push_back(index);
    } else {
      s.trigger = false;
    }
    const auto& circle = *static_cast<const CircleCollider2D*>(c);
    const SceneObject* parent = o.Parent();
    Vec2 origin;
    if (parent == movedRoot) {
      origin = rootAt + t.localPosition;
    } else if (!parent) {
      origin = t.localPosition;
    } else if (!parent->Parent() && IsZero(Vec2{parent->transform.localRotation, 0.0f}) &&
               std::bit_cast<uint64_t>(parent->transform.localScale) == kUnitScaleBits) {
      movedRoot = parent;
      rootAt = parent->transform.localPosition;
      // What composing the maps gives below a root that is only moved.
      origin = rootAt + t.localPosition;
    } else {
      const ShapeProxy q = CircleProxy(circle, Compose(LocalAffine(t), mapOf(parent)));
      place(s.firstProxy, q.p0, q.radius);
      continue;
    }
    ScaledCircle& sc = s.scaled;
    if (!SameBits(sc.scale, t.localScale) || !SameBits(sc.offset, circle.offset) ||
        std::bit_cast<uint32_t>(sc.radius) != std::bit_cast<uint32_t>(circle.radius))
      sc = ScaledCircle::Of(t.localScale, circle);
    place(s.firstProxy, origin + sc.alongX + sc.alongY, sc.scaledRadius);
  }
}

// A polyline that slides (the old end cut, corners added at the new one, as a
// tail does) keeps its unchanged segments where they were: the block is a
// ring, turned by the number of segments cut from the old end. They are
// recognised by the end point of the new first segment, which a cut leaves
// alone. A segment equal to the piece already in its place is not touched.
//
// When the points are the only change since the last reading, the segments
// whose local points stayed the same are known unchanged from one comparison
// of the two point lists, and only the ends are looked at one by one.
bool PhysicsWorld::PlaceEdge(uint32_t index, const EdgeCollider2D& e, const EdgeState& now) {
  ColliderSlot& s = slots_[index];
  const std::vector<Vec2>& pts = e.Points();
  const uint32_t m = static_cast<uint32_t>(pts.size()) - 1, cap = s.proxyCap;
  if (m > cap) return false;
  // The world map the state was read under (Apply needs no more of it).
  Affine w;
  w.origin = now.origin;
  w.ax = now.ax;
  w.ay = now.ay;
  w.plain = now.plain;
  const Vec2 off = e.offset;
  const float radius = std::max(e.edgeRadius, 0.0f);
  const int8_t layer = static_cast<int8_t>(s.layer);
  const uint32_t first = s.firstProxy, end = first + cap;
  uint32_t cut = 0;  // segments cut from the old end
  if (s.proxyCount > 0) {
    const Vec2 firstEnd = w.Apply(off + pts[1]);
    const uint32_t look = std::min(s.proxyCount, 4u);
    for (uint32_t k = 0; k < look; ++k) {
      const ShapeProxy& old = proxies_[first + (s.ring + k) % cap];
      if (old.layer >= 0 && old.p1 == firstEnd) {
        s.ring = (s.ring + k) % cap;
        cut = k;
        break;
      }
    }
  }
  // Segments [1, same) are as they were, when only the points changed.
  uint32_t same = 1;
  if (s.seen.valid && now.version == s.seen.version + 1 && s.proxyCount + 1 == e.previous_.size()) {
    EdgeState before = s.seen;
    before.version = now.version;
    if (before == now) {
      const Vec2* a = pts.data();
      const Vec2* b = e.previous_.data() + cut;
      uint32_t top = std::min(m, s.proxyCount - cut);  // the last point both have
      while (top > 1 && std::memcmp(&a[top], &b[top], sizeof(Vec2)) != 0) --top;
      if (top > 1 && std::memcmp(a + 1, b + 1, top * sizeof(Vec2)) == 0) same = top;
    }
  }
  auto place = [&](uint32_t j, uint32_t i) __attribute__((always_inline)) {
    ShapeProxy& p = proxies_[i];
    if (j >= m) {
      p.layer = -1;
      proxyMargin_[i] = kMeetsNothing;
      return;
    }
    const Vec2 a = w.Apply(off + pts[j]), b = w.Apply(off + pts[j + 1]);
    if (p.layer == layer && p.p0 == a && p.p1 == b && p.radius == radius) return;
    p.p0 = a;
    p.p1 = b;
    p.radius = radius;
    p.layer = layer;
    p.slot = index;
    p.kind = ProxyKind::Capsule;
    proxyBounds_[i] = p.Bounds();
    if (!proxyBounds_[i].Inside(proxyMargin_[i])) NoteLate(i);  // NaN too
  };
  const auto at = [&](uint32_t j) {
    const uint32_t i = first + s.ring + j;
    return i >= end ? i - cap : i;
  };
  place(0, at(0));
  for (uint32_t j = same; j < cap; ++j) place(j, at(j));
  s.proxyCount = m;
  s.seen = now;
  return true;
}

void PhysicsWorld::Relocate(uint32_t index, const Reading& r) {
  ColliderSlot& s = slots_[index];
  KillProxies(s);
  s.present = r.present;
  s.presentCircle = r.present && s.collider->GetShape() == Collider2D::Shape::Circle;
  s.simulatedBody = r.simulatedBody;
  s.trigger = r.trigger;
  s.layer = r.layer;
  s.proxyCount = s.ring = 0;
  if (!s.present) return;  // the block is kept, unused
  if (s.presentCircle) {
    const auto& circle = *static_cast<const CircleCollider2D*>(s.collider);
    s.scaled = ScaledCircle::Of(circle.Object().transform.localScale, circle);
  }
  // Room for a polyline to gain a few corners in place.
  const uint32_t m = static_cast<uint32_t>(shape_.size());
  const uint32_t cap = m > 1 ? m + 4 : m;
  // The old block serves if the pieces fit without wasting much of it and
  // it was filed on this layer; else it is left behind for the next packing.
  if (m > s.proxyCap || s.proxyCap > 2 * cap || s.blockLayer != r.layer) {
    if (s.proxyCap > 0) packed_ = false;
    s.proxyCap = cap;
    s.firstProxy = static_cast<uint32_t>(proxies_.size());
    s.blockLayer = r.layer;
    const size_t end = proxies_.size() + cap;
    proxies_.resize(end);
    proxyBounds_.resize(end);
    proxyMargin_.resize(end);
    if (proxyStamp_.size() < proxies_.capacity()) proxyStamp_.resize(proxies_.capacity(), 0u);
  }
  for (uint32_t j = 0; j < s.proxyCap; ++j) {
    const uint32_t i = s.firstProxy + j;
    proxies_[i] = j < m ? shape_[j] : ShapeProxy{};
    proxyBounds_[i] = proxies_[i].Bounds();
    proxyMargin_[i] = kMeetsNothing;  // filed when first used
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
  if (!fresh && packed_) {
    // No block moved or was freed since the last build: the pieces stay where
    // they are, and only those listed with the large ones (which every query
    // met, whatever their box) get a box of their own again.
    late_.ForEachLarge(kAllLayers, [&](const physics::LateIndex::Entry& e) {
      proxyMargin_[e.proxy] = Fattened(proxyBounds_[e.proxy]);
    });
    FileAll();
    return;
  }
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
        spareMargin_.push_back(kMeetsNothing);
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
  packedSize_ = spareProxies_.size();
  std::swap(proxies_, spareProxies_);
  std::swap(proxyBounds_, spareBounds_);
  std::swap(proxyMargin_, spareMargin_);
  FileAll();
}

void PhysicsWorld::FileAll() {
  // Room for pieces filed again before the next rebuild, in both sets, at
  // every rebuild: the next packing then has room too.
  const size_t room = proxies_.size() + proxies_.size() / 2;
  for (auto* v : {&proxies_, &spareProxies_}) Headroom(*v, room);
  for (auto* v : {&proxyBounds_, &proxyMargin_, &spareBounds_, &spareMargin_}) Headroom(*v, room);
  grid_.Build(proxies_, proxyMargin_);
  // Room for as many late pieces as a rebuild waits for and a burst more
  // (a frame that places a hundred pellets again), each over the most cells
  // a piece may take: a long match then never meets a stretch that outgrows
  // it (the pages are only touched once used).
  late_.Reset(grid_, static_cast<size_t>(physics::LateIndex::kMaxCells) * (LateLimit() + 128));
  lateSinceRebuild_ = 0;
  rebuildNeeded_ = false;
  packed_ = true;
  ++rebuilds_;
  if (proxyStamp_.size() < proxies_.capacity()) proxyStamp_.resize(proxies_.capacity(), 0u);
}

// Once the late index holds about a seventh of the pieces, or the array has
// grown that much since it was packed, queries pay more for it than a rebuild
// costs (one that need not pack the pieces again is the common case).
size_t PhysicsWorld::LateLimit() const { return liveProxies_ / 7 + 128; }

bool PhysicsWorld::RebuildDue() const {
  const size_t limit = LateLimit();
  return rebuildNeeded_ || lateSinceRebuild_ > limit || proxies_.size() > packedSize_ + liveProxies_ / 4 + limit;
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

}  // namespace engine
