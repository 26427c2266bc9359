// The world's overlap and ray queries. Candidates come from the grid cells
// the query covers (a ray walks its cells in order), from the outsiders when
// the query reaches past the grid's region, and from the late index (pieces
// filed since the grid was built). Each proxy is tested once per query (stamps), each
// collider keeps its nearest result, and the nearest ones fill the buffer.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/physics/Geometry2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using physics::Aabb;
using physics::kInf;
using physics::ShapeProxy;

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Clips the ray's [t0, t1] to the box; false when it misses it.
bool ClipRay(const Aabb& box, Vec2 o, Vec2 d, float& t0, float& t1) {
  const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y};
  const float lo[2] = {box.lo.x, box.lo.y}, hi[2] = {box.hi.x, box.hi.y};
  for (int i = 0; i < 2; ++i) {
    if (std::abs(dc[i]) < 1e-12f) {
      if (oc[i] < lo[i] || oc[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - oc[i]) / dc[i], b = (hi[i] - oc[i]) / dc[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

// The n nearest of found_ (0 < n <= its size), nearest first (ties in
// joining order), as indices into found_ at the front of order_. They are
// sorted as integers, each one's distance bits above its index: distances
// are never negative, so their bits order as they do (the sign is dropped,
// so -0 ties with 0). Equal distances, rare, are then put in joining order.
void PhysicsWorld::SortNearest(size_t n) {
  const size_t count = found_.size();
  if (order_.size() < count) order_.resize(std::max(count, found_.capacity()));
  uint64_t* const o = order_.data();
  if (count == 1) {  // most rays meet one collider: nothing to order
    o[0] = 0;
    return;
  }
  for (size_t i = 0; i < count; ++i) o[i] = uint64_t{std::bit_cast<uint32_t>(found_[i].key) & 0x7FFFFFFFu} << 32 | i;
  if (count > 16) {
    // The n nearest to the front (a selection, linear on average), then those ordered.
    if (n < count) std::nth_element(o, o + n, o + count);
    std::sort(o, o + n);
  } else {
    // Queries mostly find a handful, where an insertion sort beats the selection.
    for (size_t i = 1; i < count; ++i) {
      const uint64_t v = o[i];
      size_t j = i;
      for (; j > 0 && v < o[j - 1]; --j) o[j] = o[j - 1];
      o[j] = v;
    }
  }
  const auto distance = [](uint64_t v) { return static_cast<uint32_t>(v >> 32); };
  // Ties are rare: one pass over the n (and the first left out, the nearest
  // of the rest) finds whether there are any before the runs are looked for.
  bool tied = false;
  for (size_t i = 1, upto = std::min(n + 1, count); i < upto; ++i) tied |= distance(o[i]) == distance(o[i - 1]);
  if (!tied) return;
  const auto id = [&](uint64_t v) { return slots_[found_[static_cast<uint32_t>(v)].slot].id; };
  const auto byId = [&](uint64_t* first, uint64_t* last) {
    for (uint64_t* i = first + 1; i < last; ++i) {
      const uint64_t v = *i;
      uint64_t* j = i;
      for (; j > first && id(v) < id(j[-1]); --j) *j = j[-1];
      *j = v;
    }
  };
  for (size_t i = 0; i + 1 < n;) {
    size_t j = i + 1;
    while (j < n && distance(o[j]) == distance(o[i])) ++j;
    if (j - i > 1 && j < n) byId(o + i, o + j);
    i = j;
  }
  // The last run of the n can tie with some left out: those of them all
  // that joined first are the ones kept.
  size_t last = n - 1;
  while (last > 0 && distance(o[last - 1]) == distance(o[n - 1])) --last;
  size_t end = n;
  if (n < count && distance(o[n]) == distance(o[n - 1])) {
    for (size_t k = n; k < count; ++k)
      if (distance(o[k]) == distance(o[n - 1])) std::swap(o[end++], o[k]);
  }
  if (end - last > 1) byId(o + last, o + end);
}

// The collider of many pieces whose piece contains the point, if any, taken
// as found at distance 0 (with the given normal). It lies in the point's own
// cell; found first, a query skips the rest of that collider from its first
// cell on (a snake's tail, seen from its head, has many pieces there).
//
// Several queries often start from one point (an AI's rays from its head):
// the piece found last is tried before the cell is searched again. It is
// checked afresh, so whatever changed since, the answer is one the search
// could give.
uint32_t PhysicsWorld::FindContaining(Vec2 point, uint32_t layers, uint32_t layerMask, uint32_t stamp, Vec2 normal) {
  uint32_t slotIn = UINT32_MAX;
  if (!layers || !Aabb{point, point}.Inside(grid_.Region())) return slotIn;
  // A piece from a cell of a layer of the mask has that layer or is gone.
  const auto holds = [&](const ShapeProxy& s, bool inCell) __attribute__((always_inline)) {
    return s.layer >= 0 && (inCell || ((1u << s.layer) & layerMask)) && s.kind == physics::ProxyKind::Capsule &&
           slots_[s.slot].proxyCount >= 2 && physics::SqrDistancePointSegment(point, s.p0, s.p1) <= s.radius * s.radius;
  };
  auto take = [&](uint32_t slot) __attribute__((always_inline)) {
    slotIn = slot;
    ColliderSlot& c = slots_[slot];
    if (c.stamp == stamp) {
      found_[c.hitIndex].key = 0.0f;
      found_[c.hitIndex].normal = normal;
      return;
    }
    c.stamp = stamp;
    c.hitIndex = static_cast<uint32_t>(found_.size());
    found_.push_back({slot, 0.0f, normal});
  };
  if (std::bit_cast<uint64_t>(point) == std::bit_cast<uint64_t>(lastContaining_.point) &&
      lastContaining_.proxy < proxies_.size() && holds(proxies_[lastContaining_.proxy], false)) {
    take(proxies_[lastContaining_.proxy].slot);
    return slotIn;
  }
  const int cx = grid_.CellX(point.x), cy = grid_.CellY(point.y);
  auto contains = [&](uint32_t p, uint32_t slot, const Aabb& box) __attribute__((always_inline)) {
    if (slot == slotIn || point.x < box.lo.x || point.x > box.hi.x || point.y < box.lo.y || point.y > box.hi.y) return;
    if (!holds(proxies_[p], true)) return;
    lastContaining_ = {point, p};
    take(slot);
  };
  for (uint32_t l = layers; l; l &= l - 1) {
    const int g = grid_.GroupOf(std::countr_zero(l));
    for (const auto& e : grid_.Cell(g, cx, cy)) contains(e.proxy, e.slot, e.box);
    late_.ForEachInCell(g, cx, cy, [&](const physics::LateIndex::Entry& e) { contains(e.proxy, e.slot, e.box); });
  }
  return slotIn;
}

int PhysicsWorld::OverlapCircle(Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
  return CircleQuery(point, radius, results, layerMask, true);
}

int PhysicsWorld::OverlapCircleNearest(Vec2 point, float radius, std::span<Collider2D*> results,
                                       uint32_t layerMask) {
  return CircleQuery(point, radius, results, layerMask, false);
}

int PhysicsWorld::CircleQuery(Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask,
                              bool noteOverflow) {
  lastDropped_ = 0;
  if (!Finite(point) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
  const uint32_t stamp = NextStamp();
  found_.clear();
  const Aabb box{{point.x - radius, point.y - radius}, {point.x + radius, point.y + radius}};
  const physics::BoxProbe probe(box);

  // The last collider found at distance 0 (the point is inside it): its
  // other pieces cannot come nearer, and a snake's own tail has many.
  // Searching the point's cell for one first pays on layers where colliders
  // of many pieces are; on the others (a field of pellets) it finds
  // nothing, so there it is left to the end, for a circle that met one
  // after all: what it finds then ends at distance 0 just the same.
  const uint32_t layers = grid_.Layers() & layerMask;
  const bool searchFirst = (layers & manyPieceLayers_) != 0;
  uint32_t inside = searchFirst ? FindContaining(point, layers, layerMask, stamp, {}) : UINT32_MAX;
  bool manyFound = false;  // whether a collider of many pieces was found
  // A piece met in a cell of a layer of the mask has that layer or is gone
  // (-1), and its slot was checked against `inside` already.
  auto consider = [&](uint32_t p, bool inCell) __attribute__((always_inline)) {
    if (proxyStamp_[p] == stamp) return;
    proxyStamp_[p] = stamp;
    const ShapeProxy& s = proxies_[p];
    if (s.layer < 0 || (!inCell && (!((1u << s.layer) & layerMask) || s.slot == inside))) return;
    ColliderSlot& c = slots_[s.slot];
    if (c.stamp == stamp) {
      // Found already: this piece matters only if its bounds come nearer.
      const Aabb& b = proxyBounds_[p];
      const float dx = std::max(std::max(b.lo.x - point.x, point.x - b.hi.x), 0.0f);
      const float dy = std::max(std::max(b.lo.y - point.y, point.y - b.hi.y), 0.0f);
      const float best = found_[c.hitIndex].key;
      if (dx * dx + dy * dy >= best * best) return;
    }
    float key;
    if (!physics::CircleMeetsProxy(s, point, radius, key)) return;
    if (key == 0.0f && c.proxyCount > 1) inside = s.slot;
    if (c.stamp != stamp) {
      manyFound |= c.proxyCount > 1;
      c.stamp = stamp;
      c.hitIndex = static_cast<uint32_t>(found_.size());
      found_.push_back({s.slot, key, {}});
    } else if (key < found_[c.hitIndex].key) {
      found_[c.hitIndex].key = key;
    }
  };

  // Among a pellet field about a third of the entries a circle's cells hold
  // lie outside its box, so the box goes first there; on a layer of many-piece
  // colliders most are of the tail the centre is inside of, so the slot does.
  auto scan = [&](int g, const physics::UniformGrid::CellRange& r, auto slotFirst) {
    const auto meets = [&](const auto& e) __attribute__((always_inline)) {
      if constexpr (slotFirst) return e.slot != inside && probe.Meets(e.box);
      else return probe.Meets(e.box) && e.slot != inside;
    };
    for (int y = r.y0; y <= r.y1; ++y) {
      for (const auto& e : grid_.Row(g, y, r.x0, r.x1))
        if (meets(e)) consider(e.proxy, true);
      late_.ForEachInRow(g, y, r.x0, r.x1, [&](const physics::LateIndex::Entry& e) {
        if (meets(e)) consider(e.proxy, true);
      });
    }
  };
  physics::UniformGrid::CellRange r;
  if (grid_.RangeOf(box, r))
    for (uint32_t l = layers; l; l &= l - 1) {
      const int layer = std::countr_zero(l), g = grid_.GroupOf(layer);
      if ((manyPieceLayers_ >> layer) & 1u) scan(g, r, std::true_type{});
      else scan(g, r, std::false_type{});
    }
  if (!box.Inside(grid_.Region()))
    for (const uint32_t p : grid_.Outsiders()) consider(p, false);
  late_.ForEachLarge(layerMask, [&](const physics::LateIndex::Entry& e) { consider(e.proxy, false); });
  if (!searchFirst && manyFound) {
    // A collider that contains the point overlaps the circle, so it is
    // among those found if it is anywhere. Noted as it was found, so a
    // query that met only pellets does not walk its finds again.
    for (const Found& f : found_)
      if (const ColliderSlot& c = slots_[f.slot]; c.proxyCount > 1 && c.layer >= 0) manyPieceLayers_ |= 1u << c.layer;
    FindContaining(point, layers, layerMask, stamp, {});
  }

  const size_t n = std::min(found_.size(), results.size());
  if (n > 0) SortNearest(n);
  for (size_t i = 0; i < n; ++i) results[i] = slots_[found_[static_cast<uint32_t>(order_[i])].slot].collider;
  if (noteOverflow) NoteOverflow(found_.size(), results.size());
  return static_cast<int>(n);
}

// What every ray from one point shares: the layers walked, where their cells
// begin, and the point's cell.
struct PhysicsWorld::RayStart {
  Vec2 origin;
  uint32_t layers = 0;
  bool inRegion = false;
  int cx = 0, cy = 0;
  int groups = 0;
  size_t groupBase[32];
};

void PhysicsWorld::StartRays(RayStart& st, Vec2 origin, uint32_t layerMask) const {
  st.origin = origin;
  st.layers = grid_.Layers() & layerMask;
  st.inRegion = Aabb{origin, origin}.Inside(grid_.Region());
  st.cx = grid_.CellX(origin.x);
  st.cy = grid_.CellY(origin.y);
  st.groups = 0;
  for (uint32_t l = st.layers; l; l &= l - 1)
    st.groupBase[st.groups++] = grid_.Index(grid_.GroupOf(std::countr_zero(l)), 0, 0);
}

bool PhysicsWorld::RaycastAny(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  lastDropped_ = 0;
  const Vec2 dir = direction.Normalized();
  if (!Finite(origin) || !(distance >= 0.0f) || (dir.x == 0.0f && dir.y == 0.0f)) return false;
  RayStart st;
  StartRays(st, origin, layerMask);
  GatherRay(st, dir, distance, layerMask);
  return !found_.empty();
}

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                          uint32_t layerMask) {
  return RayQuery(origin, direction, distance, results, layerMask, true);
}

int PhysicsWorld::RaycastNearest(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                                 uint32_t layerMask) {
  return RayQuery(origin, direction, distance, results, layerMask, false);
}

int PhysicsWorld::RayQuery(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                           uint32_t layerMask, bool noteOverflow) {
  lastDropped_ = 0;
  const Vec2 dir = direction.Normalized();
  if (!Finite(origin) || !(distance >= 0.0f) || (dir.x == 0.0f && dir.y == 0.0f)) return 0;
  RayStart st;
  StartRays(st, origin, layerMask);
  GatherRay(st, dir, distance, layerMask);

  const size_t n = std::min(found_.size(), results.size());
  if (n > 0) SortNearest(n);
  const bool finiteReach = std::isfinite(distance) && distance > 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const Found& f = found_[static_cast<uint32_t>(order_[i])];
    RaycastHit2D& h = results[i];
    h.collider = slots_[f.slot].collider;
    h.point = origin + dir * f.key;
    h.normal = f.normal;
    h.distance = f.key;
    h.fraction = finiteReach ? f.key / distance : 0.0f;
  }
  if (noteOverflow) NoteOverflow(found_.size(), results.size());
  return static_cast<int>(n);
}

int PhysicsWorld::RaycastNearestExcept(Vec2 origin, std::span<const Vec2> directions, float distance,
                                       std::span<RaycastHit2D> nearest, const Collider2D* except, uint32_t layerMask) {
  lastDropped_ = 0;
  const size_t rays = std::min(directions.size(), nearest.size());
  for (size_t i = 0; i < rays; ++i) nearest[i] = {};
  if (!Finite(origin) || !(distance >= 0.0f)) return 0;
  const uint32_t skip = except && except->world_ == this ? static_cast<uint32_t>(except->slot_) : UINT32_MAX;
  RayStart st;
  StartRays(st, origin, layerMask);
  const bool finiteReach = std::isfinite(distance) && distance > 0.0f;
  int hits = 0;
  for (size_t i = 0; i < rays; ++i) {
    const Vec2 dir = directions[i].Normalized();
    if (dir.x == 0.0f && dir.y == 0.0f) continue;
    GatherRay(st, dir, distance, layerMask, skip);
    // The nearest by the order SortNearest keeps. The skipped collider can
    // still be here: a hit at distance 0 on another collider ends its skip.
    const Found* best = nullptr;
    for (const Found& f : found_)
      if (f.slot != skip &&
          (!best || f.key < best->key || (f.key == best->key && slots_[f.slot].id < slots_[best->slot].id)))
        best = &f;
    if (!best) continue;
    RaycastHit2D& h = nearest[i];
    h.collider = slots_[best->slot].collider;
    h.point = origin + dir * best->key;
    h.normal = best->normal;
    h.distance = best->key;
    h.fraction = finiteReach ? best->key / distance : 0.0f;
    ++hits;
  }
  return hits;
}

void PhysicsWorld::GatherRay(const RayStart& st, Vec2 dir, float distance, uint32_t layerMask, uint32_t skip) {
  const Vec2 origin = st.origin;
  const uint32_t stamp = NextStamp();
  found_.clear();

  // The ray's box (cut to the region when it is unbounded): a cheap first
  // test for candidates in the grid.
  const Aabb& region = grid_.Region();
  Aabb rayBox;
  {
    float a = 0.0f, b = distance;
    if (!std::isfinite(b)) b = ClipRay(region, origin, dir, a, b) ? b : 0.0f;
    const Vec2 end = origin + dir * b;
    rayBox = {{std::min(origin.x, end.x), std::min(origin.y, end.y)}, {std::max(origin.x, end.x), std::max(origin.y, end.y)}};
  }

  // The last collider hit at distance 0 (the ray starts inside it): its
  // other pieces cannot do better, and a snake's own tail has many. A
  // collider the caller leaves out is passed over the same way.
  uint32_t startedIn = skip;
  // As in OverlapCircle, for a piece met in a cell or not.
  auto consider = [&](uint32_t p, bool inCell) __attribute__((always_inline)) {
    if (proxyStamp_[p] == stamp) return;
    proxyStamp_[p] = stamp;
    const ShapeProxy& s = proxies_[p];
    if (s.layer < 0 || (!inCell && (!((1u << s.layer) & layerMask) || s.slot == startedIn))) return;
    ColliderSlot& c = slots_[s.slot];
    // A collider hit already: its other pieces matter only if they are hit nearer.
    const bool seen = c.stamp == stamp;
    const float reach = seen ? found_[c.hitIndex].key : distance;
    if (s.kind == physics::ProxyKind::Capsule && physics::CapsuleOffRay(s, origin, dir, reach)) return;
    physics::RayHit hit;
    if (!physics::RayProxy(s, origin, dir, reach, hit)) return;
    if (hit.t == 0.0f) startedIn = s.slot;
    if (!seen) {
      c.stamp = stamp;
      c.hitIndex = static_cast<uint32_t>(found_.size());
      found_.push_back({s.slot, hit.t, hit.normal});
    } else if (hit.t < found_[c.hitIndex].key) {
      found_[c.hitIndex].key = hit.t;
      found_[c.hitIndex].normal = hit.normal;
    }
  };

  const physics::BoxProbe probe(rayBox);
  const uint32_t layers = st.layers;

  // What the ray starts inside of: found first, the walk skips the rest of
  // that collider from its first cell on.
  if (skip == UINT32_MAX) startedIn = FindContaining(origin, layers, layerMask, stamp, -dir);

  // Walk the grid cells the ray crosses inside the region, in order.
  float t0 = 0.0f, t1 = distance;
  const Vec2 end = origin + dir * distance;  // not finite for an unbounded ray
  const bool within = std::isfinite(distance) && st.inRegion && Aabb{end, end}.Inside(region);
  if (layers && (within || ClipRay(region, origin, dir, t0, t1))) {
    const float cs = grid_.CellSize();
    // Inside the region the walk starts at the origin, in its cell.
    const Vec2 start = origin + dir * t0;
    int ix = within ? st.cx : grid_.CellX(start.x), iy = within ? st.cy : grid_.CellY(start.y);
    const int stepX = dir.x > 0.0f ? 1 : dir.x < 0.0f ? -1 : 0;
    const int stepY = dir.y > 0.0f ? 1 : dir.y < 0.0f ? -1 : 0;
    float tMaxX = stepX > 0   ? (region.lo.x + (ix + 1) * cs - origin.x) / dir.x
                  : stepX < 0 ? (region.lo.x + ix * cs - origin.x) / dir.x
                              : kInf;
    float tMaxY = stepY > 0   ? (region.lo.y + (iy + 1) * cs - origin.y) / dir.y
                  : stepY < 0 ? (region.lo.y + iy * cs - origin.y) / dir.y
                              : kInf;
    const float tDeltaX = stepX != 0 ? cs / std::abs(dir.x) : kInf;
    const float tDeltaY = stepY != 0 ? cs / std::abs(dir.y) : kInf;
    const size_t* groupBase = st.groupBase;
    const int groups = st.groups;
    for (;;) {
      const size_t cell = grid_.Index(0, ix, iy);
      for (int k = 0; k < groups; ++k) {
        const size_t c = groupBase[k] + cell;
        for (const auto& e : grid_.At(c))
          if (e.slot != startedIn && probe.Meets(e.box)) consider(e.proxy, true);
        late_.ForEachAt(c, [&](const physics::LateIndex::Entry& e) {
          if (e.slot != startedIn && probe.Meets(e.box)) consider(e.proxy, true);
        });
      }
      if (tMaxX < tMaxY) {
        if (tMaxX > t1) break;
        ix += stepX;
        if (ix < 0 || ix >= grid_.Cols()) break;
        tMaxX += tDeltaX;
      } else {
        if (tMaxY > t1 || stepY == 0) break;
        iy += stepY;
        if (iy < 0 || iy >= grid_.Rows()) break;
        tMaxY += tDeltaY;
      }
    }
  }
  const bool leavesRegion = !within;
  if (leavesRegion)
    for (const uint32_t p : grid_.Outsiders()) consider(p, false);
  late_.ForEachLarge(layerMask, [&](const physics::LateIndex::Entry& e) { consider(e.proxy, false); });
}

}  // namespace engine
