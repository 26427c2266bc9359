/*
 * Generates the snake arena's motion from a seed, so equal configs give equal heads, tails, pellet
 * placements and view boxes. The constructor scatters the snakes and runs them until their tails
 * are full, then lays out the pellets. After that a caller alternates Frame, which moves heads,
 * adds corners and lists pellet events, with LateFrame, which trims tails, moves the view boxes
 * and advances the frame counter. All random draws come from one generator, so adding or
 * reordering a draw changes everything after it.
 */
#include "ArenaWorkload.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {
constexpr Vec2 kDirs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
}

ArenaConfig ArenaConfig::Scaled(int factor, bool syncTurns) {
  ArenaConfig c;
  c.snakes *= factor;
  c.pellets *= factor;
  c.arenaHalf *= std::sqrt(static_cast<float>(factor));  // same density
  c.syncTurns = syncTurns;
  return c;
}

uint64_t SplitMix::Next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Vec2 SplitMix::InsideUnitCircle() {
  for (;;) {
    // Points outside the circle are drawn again, which keeps the spread uniform but makes the
    // number of draws vary. The braces fix the order: x is drawn before y.
    const Vec2 p{Range(-1, 1), Range(-1, 1)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec2 SnakeState::Velocity() const { return kDirs[dir] * kSpeed; }
Vec2 SnakeState::LookAhead() const { return head + kDirs[dir] / 3.0f; }

void FrameHash::AddSet(std::vector<int>& ids) {
  std::sort(ids.begin(), ids.end());
  // Hashing the size first keeps neighbouring queries apart: {1},{2,3} and {1,2},{3} feed
  // different words.
  Add(ids.size());
  for (int id : ids) Add(static_cast<uint64_t>(id));
}

ArenaScript::ArenaScript(const ArenaConfig& config) : config_(config), rng_(config.seed) {
  const float h = config_.arenaHalf;
  snakes_.resize(config_.snakes);
  turned_.assign(config_.snakes, 0);
  for (SnakeState& s : snakes_) {
    s.head = {rng_.Range(-h + 10, h - 10), rng_.Range(-h + 10, h - 10)};
    s.dir = static_cast<int>(rng_.Next() % 4);
    s.points.reserve(64);
    // Two equal points: the first stays behind as the old end while the second follows the head.
    s.points = {s.head, s.head};
  }
  // Run the snakes until their tails are full length.
  const int preroll = static_cast<int>(kTailLength / (kSpeed * kDt)) + 2 * kTurnPeriod;
  for (int f = 0; f < preroll; ++f) {
    for (int i = 0; i < config_.snakes; ++i) {
      SnakeState& s = snakes_[i];
      s.head = s.head + s.Velocity() * kDt;
      Advance(s, (f + i) % kTurnPeriod == 0);
      Trim(s);
    }
  }
  pelletStart_.resize(config_.pellets);
  for (Vec2& p : pelletStart_) p = {rng_.Range(-h, h), rng_.Range(-h, h)};
  events_.reserve(config_.pellets);
  LayOutEdges();
}

void ArenaScript::Advance(SnakeState& s, bool turn) {
  // The last point is always the head end. On a turn it is pushed again, so the old copy stays as
  // the corner and the new one moves on; until the next step that last segment has no length.
  s.points.back() = s.head;
  if (!turn) return;
  const int left = (s.dir + 3) % 4, right = (s.dir + 1) % 4;
  int next = (rng_.Next() & 1) ? left : right;
  const float margin = config_.arenaHalf - 8.0f;
  if (std::abs(s.head.x) > margin || std::abs(s.head.y) > margin) {
    // Near the edge: the side that points back toward the middle.
    next = Dot(kDirs[left], s.head) < Dot(kDirs[right], s.head) ? left : right;
  }
  s.dir = next;
  s.points.push_back(s.head);
}

void ArenaScript::Trim(SnakeState& s) {
  s.trimmed = 0;
  float remaining = kTailLength;
  // Walks back from the head end, spending the tail length. With 0.3 remaining, near.x = 5 and
  // far.x = 4, the far point moves to 4.7. A tail that is still too short is left alone, with
  // trimmed at 0.
  for (size_t k = s.points.size() - 1; k >= 1; --k) {
    const float len = Distance(s.points[k - 1], s.points[k]);
    if (remaining - len < 0.0f) {
      // Move point k-1 along its (axis-aligned) segment to lie `remaining`
      // from point k, and drop everything older.
      Vec2& far = s.points[k - 1];
      const Vec2 near = s.points[k];
      if (far.x != near.x) far.x = near.x + (far.x > near.x ? remaining : -remaining);
      else far.y = near.y + (far.y > near.y ? remaining : -remaining);
      s.trimmed = static_cast<int>(k - 1);
      s.points.erase(s.points.begin(), s.points.begin() + static_cast<std::ptrdiff_t>(k - 1));
      return;
    }
    remaining -= len;
  }
}

const std::vector<PelletEvent>& ArenaScript::Frame() {
  events_.clear();
  for (int i = 0; i < config_.snakes; ++i) {
    SnakeState& s = snakes_[i];
    s.head = s.head + s.Velocity() * kDt;  // what the body's step just did
    const bool turn = config_.syncTurns ? frame_ % kTurnPeriod == 0 : (frame_ + i) % kTurnPeriod == 0;
    turned_[i] = turn;
    Advance(s, turn);
  }
  const float h = config_.arenaHalf;
  if (frame_ == 0) {
    // Every pellet is placed once at the start and scatters.
    for (int p = 0; p < config_.pellets; ++p) events_.push_back({p, pelletStart_[p], rng_.InsideUnitCircle() * 250.0f});
  } else {
    // Eaten pellets come back elsewhere: one in 200 per frame.
    const int eaten = std::max(1, config_.pellets / 200);
    for (int e = 0; e < eaten; ++e) {
      const int p = static_cast<int>(rng_.Next() % static_cast<uint64_t>(config_.pellets));
      events_.push_back({p, {rng_.Range(-h, h), rng_.Range(-h, h)}, rng_.InsideUnitCircle() * 250.0f});
    }
  }
  return events_;
}

void ArenaScript::LateFrame() {
  for (SnakeState& s : snakes_) Trim(s);
  LayOutEdges();
  ++frame_;
}

void ArenaScript::LayOutEdges() {
  const Vec2 c = snakes_[0].head;
  const float hh = kViewHalfHeight, hw = kViewHalfHeight * kViewAspect;
  edges_[0] = {{c.x - hw, c.y}, {1.0f, 2 * hh}};
  edges_[1] = {{c.x, c.y - hh}, {2 * hw, 1.0f}};
  edges_[2] = {{c.x + hw, c.y}, {1.0f, 2 * hh}};
  edges_[3] = {{c.x, c.y + hh}, {2 * hw, 1.0f}};
}

}  // namespace bench
