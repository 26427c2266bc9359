/*
 * Turns painted interest and danger into one heading over a ring of slots. Painting fills the
 * arrays, danger first, because Reachable judges a thing only against danger already painted.
 * Decide then masks slots through SlotOpen, picks among the open ones with Choose and stores the
 * closed set in closed_, which SlotOpen reads in the next round. Clear empties the maps between
 * rounds but keeps that set. lowestDanger_ is a cache that painting danger marks stale and
 * LowestDanger refills.
 */
#include "packages/steering/ContextMap.h"

#include <algorithm>
#include <cmath>

namespace packages {

namespace {

constexpr float kTie = 1e-5f;

// The open candidate with the most interest, or -1. Interest is scored up
// by commitment along preferred (the way the agent already goes), so it only
// changes its mind for something clearly better; exact ties go to the one
// closest to preferred. When no open candidate has interest, the open one
// closest to preferred wins (the least dangerous among equals), and
// *withInterest is false.
int Choose(const float* interest, const float* danger, const bool* open, const engine::Vec2* dirs, int count,
           engine::Vec2 preferred, float commitment, bool* withInterest) {
  int best = -1;
  float bestScore = 0.0f, bestDot = 0.0f;
  for (int i = 0; i < count; ++i) {
    if (!open[i] || interest[i] <= 0.0f) continue;
    const float dot = engine::Dot(dirs[i], preferred);
    // With commitment 0.3, interest 1.0 straight along preferred scores 1.3, so a way at right
    // angles needs more than 1.3 to win. Ways pointing backwards get no bonus, but no penalty
    // either.
    const float score = interest[i] * (1.0f + commitment * std::max(0.0f, dot));
    if (best < 0 || score > bestScore + kTie || (score >= bestScore - kTie && dot > bestDot)) {
      best = i;
      bestScore = score;
      bestDot = dot;
    }
  }
  *withInterest = best >= 0;
  if (best >= 0) return best;

  // Reaching here means the first loop took nothing, so best is still -1 and the first open
  // candidate is accepted whatever its dot. With a zero preferred every dot is 0 and danger alone
  // decides.
  float bestDanger = 0.0f;
  for (int i = 0; i < count; ++i) {
    if (!open[i]) continue;
    const float dot = engine::Dot(dirs[i], preferred);
    if (best < 0 || dot > bestDot + kTie || (dot >= bestDot - kTie && danger[i] < bestDanger)) {
      best = i;
      bestDot = dot;
      bestDanger = danger[i];
    }
  }
  return best;
}

}  // namespace

ContextMap::ContextMap(int slots) { SetSlotCount(slots); }

void ContextMap::SetSlotCount(int slots) {
  slots = std::clamp(slots, kMinSlots, kMaxSlots);
  // Rounds up to whole blocks of 8: 9 becomes 16. The painting loops step by 8 without a remainder
  // loop, so they rely on this.
  slots_ = std::min((slots + 7) / 8 * 8, kMaxSlots);
  for (int i = 0; i < slots_; ++i) {
    const float a = static_cast<float>(i) * 2.0f * engine::kPi / static_cast<float>(slots_);
    directions_[i] = {std::cos(a), std::sin(a)};
  }
  // Exact cardinals, so a four-way decision is exactly (1, 0), (0, 1)...
  for (int c = 0; c < 4; ++c) {
    const int s = c * slots_ / 4;
    directions_[s] = c == 0 ? engine::Vec2{1, 0} : c == 1 ? engine::Vec2{0, 1} : c == 2 ? engine::Vec2{-1, 0}
                                                                                       : engine::Vec2{0, -1};
  }
  for (int i = 0; i < slots_; ++i) {
    slotX_[i] = directions_[i].x;
    slotY_[i] = directions_[i].y;
  }
  Clear();
}

const ContextMap::Edge& ContextMap::EdgeFor(float spreadDegrees, Edge& cache) const {
  // The key is the spread as asked for, not the clamped one, so an out-of-range request still hits
  // the cache next time. The lower clamp of 1 degree keeps 1 - cosine above zero for the division.
  // A spread of 60 gives cosine 0.5 and inverse width 2.
  if (spreadDegrees != cache.degrees) {
    const float d = std::clamp(spreadDegrees, 1.0f, 180.0f);
    cache.degrees = spreadDegrees;
    cache.cosine = std::cos(d * engine::kDeg2Rad);
    cache.inverseWidth = 1.0f / (1.0f - cache.cosine);
  }
  return cache;
}

void ContextMap::Clear() {
  interest_.fill(0.0f);
  danger_.fill(0.0f);
  dangerDistance_.fill(kFar);
  lowestDanger_ = 0.0f;
}

// A lobe's value at a slot is strength * (cos - edge) / (1 - edge), cut at 0.
void ContextMap::AddInterest(engine::Vec2 dir, float strength, float spreadDegrees) {
  if (strength <= 0.0f) return;
  const Edge& e = EdgeFor(spreadDegrees, interestEdge_);
  const float scale = strength * e.inverseWidth, offset = e.cosine;
  for (int b = 0; b < slots_; b += 8)  // fixed-length blocks vectorise
    for (int i = b; i < b + 8; ++i)
      interest_[i] += std::max(0.0f, (slotX_[i] * dir.x + slotY_[i] * dir.y - offset) * scale);
}

void ContextMap::AddDanger(engine::Vec2 dir, float strength, float spreadDegrees, float distance) {
  if (strength <= 0.0f) return;
  const Edge& e = EdgeFor(spreadDegrees, dangerEdge_);
  PaintDanger(dir, strength, e.cosine, e.inverseWidth, distance);
}

void ContextMap::AddDangerAt(engine::Vec2 dir, float distance, float strength, float halfWidth) {
  if (strength <= 0.0f) return;
  // The heading that passes the point at lateral offset w is asin(w / d) off
  // it, whose cosine needs no trigonometry: sqrt(1 - (w / d)^2).
  const float reach = 2.0f * halfWidth / std::max(distance, 1e-6f);
  // With half width 0.5 at distance 2, reach is 0.5 and the cosine about 0.866, so the lobe ends
  // 30 degrees off. Once the distance is no more than twice the half width the root would have no
  // real value, and the edge stays at 90 degrees.
  const float cosine = reach >= 1.0f ? 0.0f : std::sqrt(1.0f - reach * reach);
  PaintDanger(dir, strength, cosine, 1.0f / std::max(1.0f - cosine, 1e-6f), distance);
}

void ContextMap::PaintDanger(engine::Vec2 dir, float strength, float cosine, float inverseWidth, float distance) {
  lowestDanger_ = -1.0f;  // recomputed when next asked for
  const float scale = strength * inverseWidth, shadow = shadowCosine_;
  for (int b = 0; b < slots_; b += 8)
    for (int i = b; i < b + 8; ++i) {
      const float c = slotX_[i] * dir.x + slotY_[i] * dir.y;
      // Outside the lobe the value is negative and loses to the stored danger, which starts at 0,
      // so no separate cut is needed.
      danger_[i] = std::max(danger_[i], (c - cosine) * scale);
      // The shadow has its own angle, independent of the lobe: a slot can record a near danger's
      // distance without carrying any danger value from it.
      dangerDistance_[i] = c >= shadow ? std::min(dangerDistance_[i], distance) : dangerDistance_[i];
    }
}

void ContextMap::AddDangerAway(engine::Vec2 dir, float degrees, float strength) {
  if (strength <= 0.0f) return;
  const float limit = std::cos(std::clamp(degrees, 0.0f, 180.0f) * engine::kDeg2Rad);
  lowestDanger_ = -1.0f;
  for (int i = 0; i < slots_; ++i)
    if (slotX_[i] * dir.x + slotY_[i] * dir.y < limit) danger_[i] = std::max(danger_[i], strength);
}

bool ContextMap::Empty() const {
  for (int i = 0; i < slots_; ++i)
    if (interest_[i] > 0.0f || danger_[i] > 0.0f) return false;
  return true;
}

float ContextMap::LowestDanger() const {
  // Stored danger never drops below 0, which leaves negative values free to mean stale.
  if (lowestDanger_ < 0.0f) {
    float lowest = danger_[0];
    for (int i = 1; i < slots_; ++i) lowest = std::min(lowest, danger_[i]);
    lowestDanger_ = lowest;
  }
  return lowestDanger_;
}

bool ContextMap::SlotOpen(int slot, float lowest) const {
  const bool wasClosed = (closed_ >> slot) & 1u;
  // With threshold 0.5 and factor 0.75, a slot closed last time needs danger down to 0.375, while
  // one that was open may carry 0.5. If the lowest danger is 0.8, that becomes the limit for both,
  // so the least dangerous slot stays open.
  const float limit = wasClosed ? dangerThreshold_ * reopenFactor_ : dangerThreshold_;
  return danger_[slot] <= std::max(limit, lowest) + kTie;
}

int ContextMap::NearestSlot(engine::Vec2 dir) const {
  const float turns = std::atan2(dir.y, dir.x) / (2.0f * engine::kPi);  // (-0.5, 0.5]
  const int slot = static_cast<int>(std::lround(turns * static_cast<float>(slots_)));
  // Southward angles give negative slots: a quarter turn clockwise on 16 slots is -4, which wraps
  // to 12.
  return (slot % slots_ + slots_) % slots_;
}

bool ContextMap::Reachable(engine::Vec2 dir, float distance, float clearance) const {
  const int slot = NearestSlot(dir);
  // A slot without a shadow holds kFar, so only its danger level can rule it out.
  return dangerDistance_[slot] >= distance + clearance && SlotOpen(slot, LowestDanger());
}

engine::Vec2 ContextMap::Decide(SteeringMode mode, engine::Vec2 preferred) {
  if (Empty()) {
    closed_ = 0;
    return {};
  }
  return mode == SteeringMode::FourWay ? DecideFourWay(preferred) : DecideInterpolated(preferred);
}

engine::Vec2 ContextMap::DecideInterpolated(engine::Vec2 preferred) {
  std::array<bool, kMaxSlots> open{};
  const float lowest = LowestDanger();
  uint32_t closed = 0;
  for (int i = 0; i < slots_; ++i) {
    open[i] = SlotOpen(i, lowest);
    if (!open[i]) closed |= 1u << i;
  }
  // Stored only after the loop, because SlotOpen reads the previous round's bits while the new
  // ones are gathered.
  closed_ = closed;
  bool withInterest = false;
  const int best = Choose(interest_.data(), danger_.data(), open.data(), directions_.data(), slots_, preferred,
                          commitment_, &withInterest);
  if (best < 0) return {};
  if (!withInterest) return directions_[best];

  // Refine between the neighbours, never leaning toward a closed one.
  const int left = (best + slots_ - 1) % slots_, right = (best + 1) % slots_;
  const float l = interest_[left], c = interest_[best], r = interest_[right];
  const float curvature = l - 2.0f * c + r;
  // The vertex of the parabola through the three values. For 0.5, 1.0 and 0.8 the curvature is
  // -0.7 and the offset about 0.21 of a slot toward the right neighbour.
  float offset = curvature < 0.0f ? 0.5f * (l - r) / curvature : 0.0f;
  // Commitment can make a slot win that is not the local peak, and its vertex may then lie far
  // off; the clamp keeps the heading within half a slot of the winner.
  offset = std::clamp(offset, -0.5f, 0.5f);
  if ((offset < 0.0f && !open[left]) || (offset > 0.0f && !open[right])) offset = 0.0f;
  if (offset == 0.0f) return directions_[best];
  const float a = (static_cast<float>(best) + offset) * 2.0f * engine::kPi / static_cast<float>(slots_);
  return {std::cos(a), std::sin(a)};
}

engine::Vec2 ContextMap::DecideFourWay(engine::Vec2 preferred) {
  std::array<float, 4> interest{}, danger{};
  std::array<engine::Vec2, 4> dirs{};
  std::array<bool, 4> open{};
  const int quarter = slots_ / 4, eighth = slots_ / 8;
  for (int c = 0; c < 4; ++c) {
    const int centre = c * quarter;
    dirs[c] = directions_[centre];
    danger[c] = danger_[centre];
    float best = 0.0f;
    // On 16 slots this covers two either side, so a diagonal counts for both cardinals next to it.
    for (int k = -eighth; k <= eighth; ++k) best = std::max(best, interest_[(centre + k + slots_) % slots_]);
    interest[c] = best;
  }
  // A cardinal is closed on its own slot's terms, the floor being the least
  // dangerous cardinal: the diagonals are no way out for this agent.
  const float lowest = std::min({danger[0], danger[1], danger[2], danger[3]});
  uint32_t closed = 0;
  for (int c = 0; c < 4; ++c) {
    open[c] = SlotOpen(c * quarter, lowest);
    // Bits are placed by ring slot, not by cardinal number, since SlotOpen looks them up that way
    // in either mode and for Reachable.
    if (!open[c]) closed |= 1u << (c * quarter);
  }
  closed_ = closed;
  bool withInterest = false;
  const int best = Choose(interest.data(), danger.data(), open.data(), dirs.data(), 4, preferred, commitment_,
                          &withInterest);
  return best < 0 ? engine::Vec2{} : dirs[best];
}

}  // namespace packages
