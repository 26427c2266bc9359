/*
 * Simulates one steered snake in a square arena of walls and pellets, and counts pellets eaten,
 * wall crashes, edge deaths and reversals. RunArena builds an Arena from the config and steps it
 * at a fixed frame time for the configured minutes. A frame feeds nearby walls and food to the
 * steering behaviours, turns the context's decided vector into queued quarter turns, moves the
 * snake, then settles eating and death. The scene steps last, so a decision made there steers the
 * next frame at the earliest. Walls, pellets and respawns draw from one seeded random source, so
 * reordering the draws changes the run.
 */
#include "ArenaSim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "packages/steering/FollowBehaviour.h"
#include "packages/steering/SeekBehaviour.h"
#include "packages/steering/SteeringContext.h"

namespace sim {

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kAreaEdge = 30.0f;     // inside up to here
constexpr float kWarningEdge = 33.0f;  // beyond it: the danger band
constexpr float kOutsideLife = 3.0f;   // seconds a snake survives in the danger band
constexpr float kSpeed = 5.0f;
constexpr float kCell = 0.5f;          // travel between two applied turns
constexpr float kHeadRadius = 0.35f;
constexpr float kEatRadius = 0.8f;
constexpr float kDangerRadius = 6.0f;
constexpr float kInterestRadius = 10.0f;
constexpr int kMarkers = 8;
constexpr int kPellets = 80;
constexpr int kFoodSlots = 20;
constexpr int kWalls = 10;
constexpr int kLegs = 3;
constexpr float kChurnInterval = 10.0f;  // seconds between two walls moving
// Far outside the danger radius of a snake in the arena, so a marker left here is not sensed.
const Vec2 kParked{-5000, -5000};

// Clockwise order matters: +1 or +3 modulo 4 is a quarter turn, +2 a reversal, and the value
// indexes kHeadingVector. None must stay out of both.
enum Heading { Up, Right, Down, Left, None };
constexpr std::array<Vec2, 4> kHeadingVector{Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}, Vec2{-1, 0}};
Heading Reverse(Heading h) { return static_cast<Heading>((h + 2) % 4); }

struct Segment {
  Vec2 a, b;
};

// Clamping t keeps the nearest point on the segment. A wall leg can have zero length after
// clamping; the floor on the divisor then gives t = 0, the distance to s.a.
float DistanceToSegment(Vec2 p, const Segment& s) {
  const Vec2 ab = s.b - s.a;
  const float t = std::clamp(engine::Dot(p - s.a, ab) / std::max(ab.SqrLength(), 1e-9f), 0.0f, 1.0f);
  return engine::Distance(p, s.a + ab * t);
}

// Distance along the ray to the segment, or a negative value for a miss.
float RayHit(Vec2 p, Vec2 r, const Segment& s) {
  const Vec2 q = s.b - s.a;
  // Solves p + r * t = s.a + q * u. t is a fraction of r, so with r six units long, 0.5 means
  // three units away. Parallel lines count as a miss.
  const float denom = engine::Cross(r, q);
  if (std::abs(denom) < 1e-9f) return -1.0f;
  const float t = engine::Cross(s.a - p, q) / denom;
  const float u = engine::Cross(s.a - p, r) / denom;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f ? t : -1.0f;
}

class Arena {
 public:
  explicit Arena(const ArenaConfig& config)
      : config_(config),
        random_(config.seed),
        context_(snake_.AddComponent<packages::SteeringContext>(config.slots)),
        danger_(snake_.AddComponent<packages::SeekBehaviour>(packages::SeekObjective::Danger)),
        interest_(snake_.AddComponent<packages::SeekBehaviour>(packages::SeekObjective::Interest)),
        follow_(snake_.AddComponent<packages::FollowBehaviour>()) {
    context_.mode = config.mode;
    context_.SetUpdateFrequency(config.updateFrequency);
    context_.dangerThreshold = config.dangerThreshold;
    danger_.outerRadius = kDangerRadius;
    interest_.outerRadius = kInterestRadius;
    follow_.targetPoint = {0, 0};
    follow_.SetEnabled(false);
    for (int i = 0; i < kMarkers; ++i) {
      auto& marker = scene_.CreateObject("marker", &root_);
      marker.transform.localPosition = kParked;
      markers_[i] = &marker;
      danger_.perceivedObjects.Add(&marker);
      // One ray every 45 degrees. The rays stay fixed in the world and do not turn with the
      // heading.
      rays_[i] = engine::Rotate({1, 0}, static_cast<float>(i * (360 / kMarkers)));
    }
    interest_.perceivedObjects.Resize(kFoodSlots);
    // Walls come before pellets and the snake, because PelletSpot and Respawn both place things
    // relative to them.
    MakeWalls();
    for (int i = 0; i < kPellets; ++i) {
      pellets_[i] = &scene_.CreateObject("pellet", &root_);
      pellets_[i]->transform.localPosition = PelletSpot();
    }
    Respawn();
  }

  ArenaResult Run() {
    const int frames = static_cast<int>(config_.minutes * 60.0f / kFrame);
    for (int f = 0; f < frames; ++f) Frame();
    result_.minutes = config_.minutes;
    return result_;
  }

 private:
  // Each wall is a tail of three bent legs.
  void MakeWall(Segment* legs) {
    Vec2 p{random_.Range(-26.0f, 26.0f), random_.Range(-26.0f, 26.0f)};
    int h = random_.Range(0, 4);
    for (int l = 0; l < kLegs; ++l) {
      Vec2 q = p + kHeadingVector[h] * random_.Range(4.0f, 10.0f);
      q.x = std::clamp(q.x, -28.0f, 28.0f);
      // Keeps legs within 28, so food laid up to 1.5 units beside one still lands inside the
      // 30-unit area.
      q.y = std::clamp(q.y, -28.0f, 28.0f);
      legs[l] = {p, q};
      p = q;
      h = (h + (random_.Range(0, 2) ? 1 : 3)) % 4;  // tails bend, never fold back
    }
  }
  void MakeWalls() {
    walls_.resize(kWalls * kLegs);
    // Wall w owns kLegs consecutive entries from w * kLegs: wall 2 has legs 6 to 8.
    for (int w = 0; w < kWalls; ++w) MakeWall(&walls_[static_cast<size_t>(w * kLegs)]);
  }
  // Tails come and go as snakes die and others arrive: every few seconds one
  // wall is laid elsewhere, never onto the snake.
  void ChurnWalls() {
    churnTimer_ += kFrame;
    if (churnTimer_ < kChurnInterval) return;
    churnTimer_ = 0.0f;
    Segment* legs = &walls_[static_cast<size_t>(random_.Range(0, kWalls) * kLegs)];
    auto nearSnake = [&] {
      for (int l = 0; l < kLegs; ++l)
        if (DistanceToSegment(Position(), legs[l]) < 3.0f) return true;
      return false;
    };
    // Overwrites the chosen wall in place, drawing again until its three legs are all at least 3
    // units from the snake.
    do MakeWall(legs);
    while (nearSnake());
  }

  // A third of the food lies along walls, as a dead snake's drop does.
  Vec2 PelletSpot() {
    if (!walls_.empty() && random_.Range(0, 3) == 0) {
      const Segment& s = walls_[static_cast<size_t>(random_.Range(0, static_cast<int>(walls_.size())))];
      const Vec2 along = engine::Lerp(s.a, s.b, random_.Range(0.0f, 1.0f));
      // The leg's direction turned by 90 degrees; the random sign below picks the side.
      const Vec2 normal = Vec2{-(s.b - s.a).y, (s.b - s.a).x}.Normalized();
      return along + normal * (random_.Range(0, 2) ? 1.0f : -1.0f) * random_.Range(0.8f, 1.5f);
    }
    return {random_.Range(-kAreaEdge, kAreaEdge), random_.Range(-kAreaEdge, kAreaEdge)};
  }

  float Clearance(Vec2 p) const {
    float best = 1e9f;
    for (const Segment& s : walls_) best = std::min(best, DistanceToSegment(p, s));
    return best;
  }

  void Respawn() {
    Vec2 p;
    // Redraws until the spot is 3 units clear of the walls, so a new snake does not crash at once.
    do p = {random_.Range(-25.0f, 25.0f), random_.Range(-25.0f, 25.0f)};
    while (Clearance(p) < 3.0f);
    snake_.transform.localPosition = p;
    heading_ = static_cast<Heading>(random_.Range(0, 4));
    lastQueued_ = heading_;
    queueCount_ = 0;
    // A full cell of travel is credited, so the first queued turn needs no wait.
    sinceTurn_ = kCell;
    outsideTime_ = 0.0f;
    follow_.SetEnabled(false);
    context_.ResetDecision();
  }

  Vec2 Position() const { return snake_.transform.localPosition; }

  // Where the walls cross the sensing rays.
  void PlaceMarkers() {
    const Vec2 p = Position();
    for (int i = 0; i < kMarkers; ++i) {
      const Vec2 r = rays_[i] * kDangerRadius;
      // Hits lie between 0 and 1, so a start of 2 means that no wall crosses this ray.
      float best = 2.0f;
      for (const Segment& s : walls_) {
        const float t = RayHit(p, r, s);
        if (t >= 0.0f && t < best) best = t;
      }
      markers_[i]->transform.localPosition = best <= 1.0f ? p + r * best : kParked;
    }
  }

  // Fills the slots in pellet order, not by distance: with more than 20 in range, the later ones
  // are left out. Unused slots are set to null so that food from an earlier frame does not linger.
  void SenseFood() {
    const Vec2 p = Position();
    size_t found = 0;
    for (int i = 0; i < kPellets && found < kFoodSlots; ++i)
      if (engine::SqrDistance(pellets_[i]->transform.localPosition, p) <= kInterestRadius * kInterestRadius)
        interest_.perceivedObjects.Set(found++, pellets_[i]);
    for (size_t i = found; i < kFoodSlots; ++i) interest_.perceivedObjects.Set(i, nullptr);
  }

  // The snake's own rules for turning a decided vector into headings: a
  // U-turn becomes two quarter turns, the first toward the other component.
  void Queue(Heading h) {
    // Compares with the last queued heading, not the current one, since that is where the snake
    // will be facing when this turn is applied. A full queue drops the turn and leaves lastQueued_
    // unchanged.
    if (h == None || h == lastQueued_) return;
    if (h == Reverse(lastQueued_)) h = static_cast<Heading>((lastQueued_ + 1) % 4);
    if (queueCount_ == static_cast<int>(queue_.size())) return;
    queue_[queueCount_++] = h;
    lastQueued_ = h;
  }
  void SetDirection(Vec2 v) {
    if (v.SqrLength() <= 0.000001f) return;
    if (std::abs(v.x) >= std::abs(v.y)) {
      const Heading want = v.x >= 0 ? Right : Left;
      // With Right queued last, a vector of (-3, 1) queues Up and then Left, so the detour leans
      // toward the smaller component.
      if (lastQueued_ == Reverse(want)) Queue(v.y >= 0 ? Up : Down);
      Queue(want);
    } else {
      const Heading want = v.y >= 0 ? Up : Down;
      if (lastQueued_ == Reverse(want)) Queue(v.x >= 0 ? Right : Left);
      Queue(want);
    }
  }

  void Move() {
    // At 5 units a second the snake covers about 0.083 units a frame, so queued turns are applied
    // roughly six frames apart.
    if (queueCount_ > 0 && sinceTurn_ >= kCell) {
      if (queue_[0] == Reverse(heading_)) ++result_.reversals;
      heading_ = queue_[0];
      for (int i = 1; i < queueCount_; ++i) queue_[i - 1] = queue_[i];
      --queueCount_;
      sinceTurn_ = 0.0f;
    }
    snake_.transform.localPosition += kHeadingVector[heading_] * (kSpeed * kFrame);
    sinceTurn_ += kSpeed * kFrame;
  }

  // Tests a point a third of a unit ahead, using the larger coordinate because the arena is
  // square. Following the centre starts beyond 33 and stops only at 30 or less; in between it
  // keeps its state, which prevents flicker at the edge.
  void Zone() {
    const Vec2 ahead = Position() + kHeadingVector[heading_] * (1.0f / 3.0f);
    const float m = std::max(std::abs(ahead.x), std::abs(ahead.y));
    if (m > kWarningEdge) {
      if (!follow_.Enabled()) follow_.SetEnabled(true);
    } else if (m <= kAreaEdge && follow_.Enabled()) {
      follow_.SetEnabled(false);
    }
    // Any frame back within the warning edge resets the clock, so only an unbroken stay is fatal.
    outsideTime_ = m > kWarningEdge ? outsideTime_ + kFrame : 0.0f;
  }

  void Frame() {
    ChurnWalls();
    PlaceMarkers();
    SenseFood();
    SetDirection(context_.DecidedDirection());
    Move();
    Zone();
    const Vec2 p = Position();
    for (int i = 0; i < kPellets; ++i)
      if (engine::SqrDistance(pellets_[i]->transform.localPosition, p) <= kEatRadius * kEatRadius) {
        ++result_.pellets;
        pellets_[i]->transform.localPosition = PelletSpot();
      }
    // The crash is checked first, so a frame that meets both conditions counts as one wall crash
    // and one respawn.
    if (Clearance(p) < kHeadRadius) {
      ++result_.wallCrashes;
      Respawn();
    } else if (outsideTime_ >= kOutsideLife) {
      ++result_.edgeDeaths;
      Respawn();
    }
    scene_.Step(kFrame);  // the context evaluates on its own schedule
  }

  // Members initialise in declaration order: scene_, root_ and snake_ must precede the component
  // references, which are made by adding components to snake_.
  ArenaConfig config_;
  engine::Random random_;
  engine::Scene scene_;
  engine::SceneObject& root_ = scene_.CreateObject("arena");
  engine::SceneObject& snake_ = scene_.CreateObject("snake", &root_);
  packages::SteeringContext& context_;
  packages::SeekBehaviour& danger_;
  packages::SeekBehaviour& interest_;
  packages::FollowBehaviour& follow_;
  std::array<engine::SceneObject*, kMarkers> markers_{};
  std::array<Vec2, kMarkers> rays_{};
  std::array<engine::SceneObject*, kPellets> pellets_{};
  std::vector<Segment> walls_;
  Heading heading_ = Right, lastQueued_ = Right;
  std::array<Heading, 4> queue_{};
  int queueCount_ = 0;
  float sinceTurn_ = 0.0f;
  float outsideTime_ = 0.0f;
  float churnTimer_ = 0.0f;
  ArenaResult result_;
};

}  // namespace

ArenaResult RunArena(const ArenaConfig& config) {
  Arena arena(config);
  return arena.Run();
}

}  // namespace sim
