/*
 * Plays the arena script inside an engine scene and reduces each frame to a digest comparable with
 * the other backends'. Frame() clears the digest, hash and enter list, then steps the scene: the
 * physics phase fills enters_ through the probes, and the Driver calls back into the arena, first
 * to hash those enters, apply pellet events and run the queries, later to move tails and view
 * edges. Objects must be created in the script's collider order, since results are reported as
 * object id minus one. Probes and driver hold raw pointers into the arena, so it must stay at one
 * address.
 */
#include "VorpleArena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {
namespace {

using namespace engine;

constexpr float kPelletScale = 0.5f;

std::array<Vec2, kRaysPerSnake> RayDirections() {
  std::array<Vec2, kRaysPerSnake> d{};
  for (int k = 0; k < kRaysPerSnake; ++k) d[k] = {std::cos(k * kPi / 4), std::sin(k * kPi / 4)};
  return d;
}

class VorpleArena;

// Hears the trigger enters of heads and view edges.
struct EnterProbe : Component {
  std::vector<uint64_t>* enters = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    // Subtracting 1 turns an object id into the script's collider id. The smaller id goes into the
    // upper half, so ids 2 and 6 give 2 << 32 | 6 whichever of the two objects hears the enter.
    const uint32_t a = Object().Id() - 1, b = other.Object().Id() - 1;
    enters->push_back(a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a));
  }
};

struct Driver : Component {
  VorpleArena* arena = nullptr;
  void Update() override;
  void LateUpdate() override;
};

class VorpleArena : public ArenaBackend {
 public:
  explicit VorpleArena(const ArenaConfig& config) : script_(config) {
    const float h = config.arenaHalf;
    // The grid reaches 30 units past the arena on every side: a half size of 100 gives a corner at
    // -130 and a width of 260, ending at +130.
    physics_.SetGrid({-h - 30, -h - 30, 2 * h + 60, 2 * h + 60}, 4.0f);
    // Creation order fixes the ids. With 10 snakes, heads and tails alternate over ids 0 to 19,
    // pellets start at 20 and the four edges follow the last pellet.
    for (const SnakeState& s : script_.Snakes()) {
      SceneObject& head = scene_.CreateObject("head");
      head.layer = kHeadLayer;
      head.transform.localPosition = s.head;
      auto& body = head.AddComponent<Rigidbody2D>();
      body.velocity = s.Velocity();
      auto& trigger = head.AddComponent<CircleCollider2D>();
      trigger.isTrigger = true;
      trigger.radius = kHeadRadius;
      head.AddComponent<EnterProbe>().enters = &enters_;
      SceneObject& tailObj = scene_.CreateObject("tail");
      tailObj.layer = kTailLayer;
      auto& tail = tailObj.AddComponent<EdgeCollider2D>();
      tail.edgeRadius = kTailRadius;
      tail.SetPoints(s.points);
      physics_.IgnoreCollision(trigger, tail);
      snakes_.push_back({&body, &tail});
    }
    for (const Vec2 p : script_.PelletStart()) {
      SceneObject& o = scene_.CreateObject("pellet");
      o.layer = kPelletLayer;
      o.transform.localPosition = p;
      auto& body = o.AddComponent<Rigidbody2D>();
      body.linearDrag = kPelletDrag;
      // Scaled as the match scales its pellets (by a power of two here, so
      // the world radius is exactly the other backends').
      o.transform.localScale = {kPelletScale, kPelletScale};
      o.AddComponent<CircleCollider2D>().radius = kPelletRadius / kPelletScale;
      pellets_.push_back(&body);
    }
    for (int k = 0; k < 4; ++k) {
      SceneObject& o = scene_.CreateObject("edge");
      o.layer = kEdgeLayer;
      o.transform.localPosition = script_.Edges()[k].centre;
      auto& box = o.AddComponent<BoxCollider2D>();
      box.isTrigger = true;
      box.size = script_.Edges()[k].size;
      o.AddComponent<EnterProbe>().enters = &enters_;
      edges_[k] = &box;
    }
    scene_.CreateObject("driver").AddComponent<Driver>().arena = this;
    // The pellets hang from a pool, as in the match, which files them by the
    // path a parented, scaled collider takes. Made last, so that object ids
    // stay the script's ids.
    SceneObject& pool = scene_.CreateObject("pellet pool");
    for (Rigidbody2D* b : pellets_) b->Object().SetParent(&pool, true);
    // Reserved up front so that ordinary frames do not grow these vectors, which would show up in
    // the benchmark's allocation count.
    enters_.reserve(4096);
    ids_.reserve(64);
  }

  const char* Name() const override { return "vorple"; }

  FrameDigest Frame() override {
    digest_ = {};
    hash_.Begin();
    enters_.clear();
    scene_.Step(kDt);
    return Digest();
  }

  FrameDigest Digest() {
    digest_.hash = hash_.Value();
    return digest_;
  }

  void Update() {
    // The enters of this frame's physics phase, hashed like the others'.
    std::sort(enters_.begin(), enters_.end());
    // A pair of two heads, or of a head and a view edge, has a probe on both sides and can be
    // reported twice; it must count as one enter.
    enters_.erase(std::unique(enters_.begin(), enters_.end()), enters_.end());
    for (uint64_t k : enters_) hash_.Add(k);
    digest_.enters = static_cast<int>(enters_.size());

    for (const PelletEvent& e : script_.Frame()) {
      Rigidbody2D& b = *pellets_[e.pellet];
      b.SetPosition(e.position);
      b.AddForce(e.force);
    }
    const auto& snakes = script_.Snakes();
    // This step's physics phase is already over, so the new velocities first move the heads in the
    // next step.
    for (size_t i = 0; i < snakes.size(); ++i) snakes_[i].body->velocity = snakes[i].Velocity();

    static const std::array<Vec2, kRaysPerSnake> rays = RayDirections();
    for (const SnakeState& s : snakes) {
      for (const Vec2 d : rays) {
        const int n = physics_.Raycast(s.head, d, kRayLength, rayHits_, 1u << kTailLayer);
        ids_.clear();
        for (int k = 0; k < n; ++k) ids_.push_back(static_cast<int>(rayHits_[k].collider->Object().Id() - 1));
        Record(n);
      }
      // Both overlap queries share found_, which is sized for the sense query, so kEatBuffer must
      // not exceed kSenseBuffer.
      Record(Overlap(s.LookAhead(), kEatRadius, std::span(found_.data(), kEatBuffer), 1u << kPelletLayer));
      Record(Overlap(s.head, kSenseRadius, std::span(found_.data(), kSenseBuffer),
                     (1u << kTailLayer) | (1u << kHeadLayer)));
    }
  }

  // Comes after the queries in Update, so this frame's rays and overlaps still met the tails in
  // their previous shape.
  void LateUpdate() {
    script_.LateFrame();
    const auto& snakes = script_.Snakes();
    for (size_t i = 0; i < snakes.size(); ++i) snakes_[i].tail->SetPoints(snakes[i].points);
    for (int k = 0; k < 4; ++k) edges_[k]->Object().transform.localPosition = script_.Edges()[k].centre;
  }

 private:
  int Overlap(Vec2 p, float r, std::span<Collider2D*> out, uint32_t mask) {
    const int n = physics_.OverlapCircle(p, r, out, mask);
    ids_.clear();
    for (int k = 0; k < n; ++k) ids_.push_back(static_cast<int>(out[k]->Object().Id() - 1));
    return n;
  }
  // Expects ids_ to hold the latest query's colliders and reads that query's dropped count from
  // the world, so no other query may run in between. An overflowing query adds 1, however many
  // hits it dropped.
  void Record(int n) {
    hash_.AddSet(ids_);
    digest_.hits += n;
    digest_.overflows += physics_.LastQueryDropped() > 0;
  }

  struct Snake {
    Rigidbody2D* body;
    EdgeCollider2D* tail;
  };
  ArenaScript script_;
  Scene scene_;
  // Declared after scene_ because it is built from it; members are constructed in this order and
  // destroyed in reverse.
  PhysicsWorld physics_{scene_};
  std::vector<Snake> snakes_;
  std::vector<Rigidbody2D*> pellets_;
  BoxCollider2D* edges_[4] = {};
  std::vector<uint64_t> enters_;
  std::vector<int> ids_;
  std::array<RaycastHit2D, kRayBuffer> rayHits_{};
  std::array<Collider2D*, kSenseBuffer> found_{};
  FrameHash hash_;
  FrameDigest digest_;
};

void Driver::Update() { arena->Update(); }
void Driver::LateUpdate() { arena->LateUpdate(); }

}  // namespace

std::unique_ptr<ArenaBackend> MakeVorpleArena(const ArenaConfig& config) {
  return std::make_unique<VorpleArena>(config);
}

}  // namespace bench
