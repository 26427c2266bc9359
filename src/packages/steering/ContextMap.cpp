#include "packages/steering/ContextMap.h"

#include <algorithm>
#include <cmath>

namespace packages {

namespace {

constexpr float kTie = 1e-5f;

// The candidate the masking rule lets through with the most interest, or -1.
// Ties on interest go to the candidate closest to preferred. When no open
// candidate has interest, the open one closest to preferred wins (the least
// dangerous among equals), and *withInterest is false.
int Choose(const float* interest, const float* danger, const engine::Vec2* dirs, int count, float threshold,
           engine::Vec2 preferred, bool* withInterest) {
  float minDanger = danger[0];
  for (int i = 1; i < count; ++i) minDanger = std::min(minDanger, danger[i]);
  const float limit = std::max(threshold, minDanger) + kTie;

  int best = -1;
  float bestInterest = 0.0f, bestDot = 0.0f;
  for (int i = 0; i < count; ++i) {
    if (danger[i] > limit || interest[i] <= 0.0f) continue;
    const float dot = engine::Dot(dirs[i], preferred);
    if (best < 0 || interest[i] > bestInterest + kTie ||
        (interest[i] >= bestInterest - kTie && dot > bestDot)) {
      best = i;
      bestInterest = interest[i];
      bestDot = dot;
    }
  }
  *withInterest = best >= 0;
  if (best >= 0) return best;

  float bestDanger = 0.0f;
  for (int i = 0; i < count; ++i) {
    if (danger[i] > limit) continue;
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

void ContextMap::AddDanger(engine::Vec2 dir, float strength, float spreadDegrees) {
  if (strength <= 0.0f) return;
  const Edge& e = EdgeFor(spreadDegrees, dangerEdge_);
  const float scale = strength * e.inverseWidth, offset = e.cosine;
  for (int b = 0; b < slots_; b += 8)
    for (int i = b; i < b + 8; ++i)
      danger_[i] = std::max(danger_[i], (slotX_[i] * dir.x + slotY_[i] * dir.y - offset) * scale);
}

bool ContextMap::Empty() const {
  for (int i = 0; i < slots_; ++i)
    if (interest_[i] > 0.0f || danger_[i] > 0.0f) return false;
  return true;
}

engine::Vec2 ContextMap::Decide(SteeringMode mode, float dangerThreshold, engine::Vec2 preferred) const {
  if (Empty()) return {};
  return mode == SteeringMode::FourWay ? DecideFourWay(dangerThreshold, preferred)
                                       : DecideInterpolated(dangerThreshold, preferred);
}

engine::Vec2 ContextMap::DecideInterpolated(float dangerThreshold, engine::Vec2 preferred) const {
  bool withInterest = false;
  const int best =
      Choose(interest_.data(), danger_.data(), directions_.data(), slots_, dangerThreshold, preferred, &withInterest);
  if (best < 0) return {};
  if (!withInterest) return directions_[best];

  // Refine between the neighbours, never leaning toward a masked one.
  float minDanger = danger_[0];
  for (int i = 1; i < slots_; ++i) minDanger = std::min(minDanger, danger_[i]);
  const float limit = std::max(dangerThreshold, minDanger) + kTie;
  const int left = (best + slots_ - 1) % slots_, right = (best + 1) % slots_;
  const float l = interest_[left], c = interest_[best], r = interest_[right];
  const float curvature = l - 2.0f * c + r;
  float offset = curvature < 0.0f ? 0.5f * (l - r) / curvature : 0.0f;
  offset = std::clamp(offset, -0.5f, 0.5f);
  if ((offset < 0.0f && danger_[left] > limit) || (offset > 0.0f && danger_[right] > limit)) offset = 0.0f;
  if (offset == 0.0f) return directions_[best];
  const float a = (static_cast<float>(best) + offset) * 2.0f * engine::kPi / static_cast<float>(slots_);
  return {std::cos(a), std::sin(a)};
}

engine::Vec2 ContextMap::DecideFourWay(float dangerThreshold, engine::Vec2 preferred) const {
  std::array<float, 4> interest{}, danger{};
  std::array<engine::Vec2, 4> dirs{};
  const int quarter = slots_ / 4, eighth = slots_ / 8;
  for (int c = 0; c < 4; ++c) {
    const int centre = c * quarter;
    dirs[c] = directions_[centre];
    danger[c] = danger_[centre];
    float best = 0.0f;
    for (int k = -eighth; k <= eighth; ++k) best = std::max(best, interest_[(centre + k + slots_) % slots_]);
    interest[c] = best;
  }
  bool withInterest = false;
  const int best = Choose(interest.data(), danger.data(), dirs.data(), 4, dangerThreshold, preferred, &withInterest);
  return best < 0 ? engine::Vec2{} : dirs[best];
}

}  // namespace packages
