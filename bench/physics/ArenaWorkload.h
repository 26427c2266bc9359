#pragma once
// The arena workload, as a script every backend replays identically: snakes
// moving on the grid with axis-aligned tails of about 40 segments (the head
// end moves every frame, the oldest end is trimmed, a corner is added at each
// turn), pellets with drag that scatter when placed, a view whose four edge
// boxes follow the first snake, and per frame 8 rays and 2 overlap queries
// per snake. The script depends on nothing a backend computes: head
// positions are integrated here with the same float operations the bodies
// use, so every backend sees the same shapes in the same places.
//
// Ids: every collider has a logical id, in creation order (snake i: head
// 2i, tail 2i + 1; then pellets; then the 4 view edges). Backends create
// their colliders in that order.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace bench {

using engine::Vec2;

struct ArenaConfig {
  int snakes = 30;
  int pellets = 2000;
  float arenaHalf = 50.0f;
  bool syncTurns = false;  // every snake turns on the same frame
  uint64_t seed = 1;

  static ArenaConfig Scaled(int factor, bool syncTurns = false);
};

inline constexpr int kTailLayer = 8, kHeadLayer = 11, kPelletLayer = 12, kEdgeLayer = 15;
inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr float kSpeed = 6.0f;
inline constexpr int kTurnPeriod = 10;  // frames between a snake's corners
inline constexpr float kTailLength = 40.0f;
inline constexpr float kTailRadius = 0.5f;
inline constexpr float kHeadRadius = 0.6f;
inline constexpr float kPelletRadius = 0.25f;
inline constexpr float kPelletDrag = 1.0f;
inline constexpr float kRayLength = 10.0f;
inline constexpr int kRaysPerSnake = 8;
inline constexpr int kRayBuffer = 2;
inline constexpr float kEatRadius = 3.0f;
inline constexpr int kEatBuffer = 10;
inline constexpr float kSenseRadius = 10.0f;
inline constexpr int kSenseBuffer = 21;
inline constexpr float kViewHalfHeight = 12.0f, kViewAspect = 16.0f / 9.0f;

class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : s_(seed) {}
  uint64_t Next();
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f; }
  Vec2 InsideUnitCircle();

 private:
  uint64_t s_;
};

struct SnakeState {
  Vec2 head;
  int dir = 0;  // 0 up, 1 right, 2 down, 3 left
  std::vector<Vec2> points;  // oldest first; the last is the head end
  int trimmed = 0;           // points the last trim removed from the old end
  Vec2 Velocity() const;
  Vec2 LookAhead() const;    // the eating query's centre
};

struct PelletEvent {
  int pellet;
  Vec2 position;
  Vec2 force;
};

struct EdgeBox {
  Vec2 centre;
  Vec2 size;
};

class ArenaScript {
 public:
  explicit ArenaScript(const ArenaConfig& config);

  const ArenaConfig& Config() const { return config_; }
  int ColliderCount() const { return 2 * config_.snakes + config_.pellets + 4; }
  int PelletId(int i) const { return 2 * config_.snakes + i; }
  int EdgeId(int k) const { return 2 * config_.snakes + config_.pellets + k; }

  // Initial state.
  const std::vector<SnakeState>& Snakes() const { return snakes_; }
  const std::vector<Vec2>& PelletStart() const { return pelletStart_; }

  // The frame after the physics step: heads have moved by their velocity;
  // turns happen, pellets are placed. Then LateFrame: tails trimmed, view
  // edges moved. Frame() returns the pellet events of this frame.
  const std::vector<PelletEvent>& Frame();
  void LateFrame();
  // Whether snake i turned in the last Frame().
  bool Turned(int i) const { return turned_[i] != 0; }
  int FrameIndex() const { return frame_; }
  const EdgeBox* Edges() const { return edges_; }

 private:
  void Advance(SnakeState& s, bool turn);
  void Trim(SnakeState& s);
  void LayOutEdges();

  ArenaConfig config_;
  SplitMix rng_;
  std::vector<SnakeState> snakes_;
  std::vector<Vec2> pelletStart_;
  std::vector<PelletEvent> events_;
  std::vector<char> turned_;
  EdgeBox edges_[4];
  int frame_ = 0;
};

// Per-frame result digest shared by the backends.
class FrameHash {
 public:
  void Begin() { h_ = 1469598103934665603ull; }
  // A word at a time: the digest is the harness's, run in every backend's
  // frame, and a byte-wise hash would weigh on all of them.
  void Add(uint64_t v) {
    h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
  }
  // Ids of one query's results, in id order (ties in distance may order
  // them differently in the backends).
  void AddSet(std::vector<int>& ids);
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0;
};

// What a frame produced; the same for every backend that does the same work.
struct FrameDigest {
  uint64_t hash = 0;
  int enters = 0;
  int hits = 0;
  int overflows = 0;
};

class ArenaBackend {
 public:
  virtual ~ArenaBackend() = default;
  virtual const char* Name() const = 0;
  // One whole frame: physics step, queries and pellet placement, tail
  // reshaping and view edges.
  virtual FrameDigest Frame() = 0;
};

}  // namespace bench
