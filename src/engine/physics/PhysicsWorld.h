#pragma once
// The scene's collision world: the physics phase of the frame, and the
// overlap and ray queries the game runs into caller buffers.
//
// Each step integrates the bodies, then re-reads every collider's world shape
// from the transforms (so colliders moved or reshaped in any way are current),
// then finds the trigger pairs that started to touch and raises
// OnTriggerEnter2D on the components of both objects, after the search, in a
// fixed order: trigger-trigger pairs first, then the rest, each group in the
// order the colliders joined the world.
//
// The broadphase is kept, not rebuilt, from step to step: each piece of a
// shape is filed in the grid by a box with a margin around it (reaching ahead
// of a piece that keeps moving one way), and a piece that stays inside its box
// is only rewritten in place. One that leaves it (or a collider that joins,
// changes layer or gains pieces) is filed again in the late index, until the
// grid is next rebuilt, once enough have left. Most of the arena barely moves
// between two frames (coasting pellets, the middle of every tail), so most
// pieces stay where they were filed.
//
// A pair raises contacts when at least one side is a trigger and at least one
// side has a simulated body, their layers collide, they are not on the same
// body and the pair is not ignored. Queries see triggers too; they ignore the
// layer matrix and ignored pairs (only the mask filters them).
//
// Queries see changes made between steps through the engine's own calls
// (enabling and disabling colliders, EdgeCollider2D::SetPoints,
// Rigidbody2D::SetPosition) at once; plain transform writes are seen at the
// next step or after SyncTransforms(). Steps and queries allocate nothing once
// the world's arrays have grown to the scene's size.
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LateIndex.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeProxy.h"
#include "engine/physics/UniformGrid.h"

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;  // masks are 1u << layer

class PhysicsWorld : public FramePhase {
 public:
  // Registers itself as the scene's physics phase and service. Must not
  // outlive the scene.
  explicit PhysicsWorld(Scene& scene, float cellSize = 4.0f);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  static PhysicsWorld* Of(Scene& scene) { return scene.GetService<PhysicsWorld>(); }

  void SetLayerCollision(int layerA, int layerB, bool collide);  // default: every pair collides
  bool GetLayerCollision(int layerA, int layerB) const;
  // Kept until either collider is destroyed, through disabling and enabling.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const;

  // The region the grid covers (default -256..256 on both axes) and its cell
  // size; colliders outside it still work, they are only found more slowly.
  // Takes effect at the next step.
  void SetGrid(Rect region, float cellSize);
  // How far a piece may move before the grid must hear of it (default an
  // eightieth of the cell size; a piece that keeps moving one way gets a
  // quarter of a cell ahead of it). Wider margins mean fewer changes but
  // looser candidates in queries. Takes effect at the next rebuild.
  void SetMargin(float margin);

  // Colliders overlapping the circle (touching counts), nearest first (by
  // distance from the point to the collider, ties in joining order), at most
  // results.size(). Returns how many were written.
  int OverlapCircle(Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers);
  // The same, for a caller that wants only the nearest results.size(): the
  // rest are left out on purpose, so they are not counted as dropped.
  int OverlapCircleNearest(Vec2 point, float radius, std::span<Collider2D*> results,
                           uint32_t layerMask = kAllLayers);
  // Hits along the ray ordered by distance, one per collider (its nearest),
  // at most results.size(); entries past the returned count are not touched.
  // A ray starting inside a collider hits it at distance 0.
  int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
              uint32_t layerMask = kAllLayers);
  // The same, for a caller that wants only the nearest results.size() hits.
  int RaycastNearest(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                     uint32_t layerMask = kAllLayers);
  // Whether the ray hits anything at all: for rules that need no hit, only
  // the answer (no buffer to size, so nothing is dropped or counted).
  bool RaycastAny(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers);
  // Along each direction from one point, the nearest hit on any collider
  // but `except` (nullptr: none): what RaycastNearest gives once that
  // collider's hits are passed over, for a caller whose rays start inside a
  // collider of its own (a head in its tail) and want what lies beyond it.
  // nearest[i] answers directions[i] (its collider nullptr for no hit), for
  // as many as both spans hold; returns how many hit.
  int RaycastNearestExcept(Vec2 origin, std::span<const Vec2> directions, float distance,
                           std::span<RaycastHit2D> nearest, const Collider2D* except, uint32_t layerMask = kAllLayers);

  // Hits the last query found beyond its buffer (0 when all fitted), and how
  // many queries so far have had to drop hits. The first overflow of a world
  // is also logged as a warning.
  int LastQueryDropped() const { return lastDropped_; }
  uint64_t OverflowedQueries() const { return overflowedQueries_; }

  // The step: integrate bodies, refresh the broadphase, raise trigger enters.
  void RunPhase(Scene& scene) override;
  // Re-reads every collider's transform and shape now, without a step, and
  // rebuilds the grid.
  void SyncTransforms();

  int ColliderCount() const { return liveColliders_; }
  // Grid rebuilds so far (the first step always rebuilds).
  uint64_t GridRebuilds() const { return rebuilds_; }

 private:
  friend class Collider2D;
  friend class EdgeCollider2D;
  friend class Rigidbody2D;

  // What a polyline's pieces were last read from: the object's world map
  // (origin and axes, composed up its parents), the collider's offset and
  // radius, and the count of its reshapes.
  struct EdgeState {
    Vec2 origin, ax, ay, offset;
    float radius = 0.0f;
    uint32_t version = 0;
    bool plain = false;
    bool valid = false;
    bool operator==(const EdgeState&) const = default;
  };
  // The part of an unturned circle's piece that its scale, offset and radius
  // decide, kept with them: a pellet's scale is drawn once for its life, so
  // each pass adds its position and is done. Filed whenever the collider
  // joins, so it is never unset while the slot is present.
  struct ScaledCircle {
    Vec2 scale, offset;
    float radius = 0.0f;
    // The centre is origin + alongX + alongY: the offset along each scaled
    // axis, or at unit scale the offset itself and (-0, -0), which adds
    // nothing to any sum (not even to -0), so one sum serves both.
    Vec2 alongX, alongY;
    float scaledRadius = 0.0f;
    static ScaledCircle Of(Vec2 scale, const CircleCollider2D& c);
  };
  struct ColliderSlot {
    Collider2D* collider = nullptr;
    Rigidbody2D* body = nullptr;
    uint32_t id = 0;  // unique per joining, so a rejoined collider is a new contact
    int layer = -1;   // -1 when outside 0..31
    // Its pieces: a block of proxyCap proxies from firstProxy, piece j at
    // firstProxy + (ring + j) % proxyCap; the rest of the block is unused.
    // An absent or free slot keeps its block (all unused) for reuse, until
    // the next packing drops it.
    uint32_t firstProxy = 0, proxyCount = 0, proxyCap = 0, ring = 0;
    // The layer the block's pieces are filed under. The grid and the late
    // index may still list the unused ones there, so the block is only
    // reused for that layer: a piece met in a layer's cells must be on that
    // layer or unused.
    int blockLayer = -1;
    uint32_t stamp = 0;     // query de-duplication
    uint32_t hitIndex = 0;  // into found_ while stamp is current (the pair search: whether it may pair)
    EdgeState seen;
    ScaledCircle scaled;
    bool present = false;  // takes part this frame
    // Present and a circle, which the step takes on its shortest path; the
    // shape is fixed for a collider's life, so this changes only as the slot
    // joins or leaves.
    bool presentCircle = false;
    bool trigger = false;
    bool simulatedBody = false;
    int nextFree = -1;
  };
  struct Found {
    uint32_t slot;
    float key;
    Vec2 normal;
  };
  struct Pair {
    uint64_t key;  // lower id << 32 | higher id
    uint32_t slotA, slotB;
    bool bothTriggers;
  };

  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void Forget(Collider2D& c);  // destroyed: drop its ignored pairs too
  void Reshaped(Collider2D& c);
  void AddBody(Rigidbody2D& b);
  void RemoveBody(Rigidbody2D& b);
  void BodyDestroyed(Rigidbody2D& b);
  void BodyMoved(Rigidbody2D& b);
  void ResyncAttached(SceneObject& o, const Rigidbody2D& b);
  // Registered colliders on o and its descendants.
  template <class F>
  void ForEachColliderBelow(SceneObject& o, F&& f) {
    // By index: a handler may add components.
    for (size_t i = 0; i < o.Components().size(); ++i)
      if (auto* c = dynamic_cast<Collider2D*>(o.Components()[i].get()); c && c->world_ == this) f(*c);
    for (SceneObject* child : o.Children()) ForEachColliderBelow(*child, f);
  }

  // What a collider is now (its pieces go to shape_ by ReadShape).
  struct Reading {
    bool present = false;
    bool simulatedBody = false;
    bool trigger = false;
    int layer = -1;
  };
  Reading Status(const ColliderSlot& s) const;
  void ReadShape(uint32_t slot, int layer);
  void Integrate(float dt);
  template <bool kMoves>
  void IntegrateBodies(float dt);
  // Brings a slot's pieces up to date: in place where they stay within their
  // margins, through the late index where they leave them, in a new block
  // when the collider joined, changed layer or outgrew its block.
  void Resync(uint32_t slot);
  void ResyncAll();
  void Relocate(uint32_t slot, const Reading& r);
  bool PlaceEdge(uint32_t slot, const EdgeCollider2D& e, const EdgeState& now);
  void NoteLate(uint32_t proxy);
  void Rebuild();
  void FileAll();  // builds the grid from every piece's box
  bool RebuildDue() const;
  size_t LateLimit() const;  // late pieces a rebuild waits for
  bool MayTouch(const ColliderSlot& t, const ColliderSlot& c) const;
  void FindPairs();
  void DispatchEnters();
  void Notify(SceneObject& o, Collider2D& other);
  void KillProxies(const ColliderSlot& s);
  physics::Aabb Fattened(const physics::Aabb& b) const {
    return {{b.lo.x - margin_, b.lo.y - margin_}, {b.hi.x + margin_, b.hi.y + margin_}};
  }
  uint32_t NextStamp();
  uint32_t FindContaining(Vec2 point, uint32_t layers, uint32_t layerMask, uint32_t stamp, Vec2 normal);
  void SortNearest(size_t n);
  int CircleQuery(Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask, bool noteOverflow);
  int RayQuery(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results, uint32_t layerMask,
               bool noteOverflow);
  // What every ray from one point shares, worked out once for them all.
  struct RayStart;
  void StartRays(RayStart& st, Vec2 origin, uint32_t layerMask) const;
  // Every collider the ray hits, nearest distance each, into found_
  // (unsorted); the pieces of slot `skip` are passed over from the start.
  void GatherRay(const RayStart& st, Vec2 dir, float distance, uint32_t layerMask, uint32_t skip = UINT32_MAX);
  void NoteOverflow(size_t found, size_t capacity) {
    lastDropped_ = found > capacity ? static_cast<int>(found - capacity) : 0;
    if (lastDropped_ > 0) LogOverflow(found, capacity);
  }
  void LogOverflow(size_t found, size_t capacity);
  bool LayersCollide(int a, int b) const;

  Scene& scene_;
  physics::UniformGrid grid_;
  std::vector<ColliderSlot> slots_;
  int freeSlot_ = -1;
  int liveColliders_ = 0;
  uint32_t nextId_ = 1;
  std::vector<Rigidbody2D*> bodies_;
  // Every slot's block of pieces; an unused piece has layer -1. Beside each,
  // its bounds and its margin box: every query that meets the margin box
  // finds the piece, through the grid (the box it was filed with) or the
  // late index, so a piece whose bounds stay inside it needs no refiling.
  std::vector<physics::ShapeProxy> proxies_;
  std::vector<physics::Aabb> proxyBounds_;
  std::vector<physics::Aabb> proxyMargin_;
  std::vector<physics::ShapeProxy> shape_;  // ReadShape()'s output
  // The rebuild packs into these and swaps.
  std::vector<physics::ShapeProxy> spareProxies_;
  std::vector<physics::Aabb> spareBounds_, spareMargin_;
  physics::LateIndex late_;
  size_t lateSinceRebuild_ = 0;
  size_t liveProxies_ = 0;   // pieces in use, at the last packing
  size_t packedSize_ = 0;    // every block's pieces, used or not, at the last packing
  bool rebuildNeeded_ = true;
  bool packed_ = false;  // no block left behind since the last rebuild
  uint64_t rebuilds_ = 0;
  float margin_ = 0.05f;
  float lead_ = 1.0f;  // extra room on the side a piece left through
  static constexpr float kLeadTime = 0.25f;  // seconds of an undragged body's motion a box makes room for
  float pendingMargin_ = -1.0f;  // from the cell size unless set
  std::vector<uint32_t> triggers_;
  std::vector<uint32_t> proxyStamp_;
  uint32_t stamp_ = 0;
  std::vector<Found> found_;
  std::vector<uint64_t> order_;  // SortNearest's output
  uint32_t manyPieceLayers_ = 0;  // layers a circle query has met a collider of many pieces on
  struct {
    Vec2 point{std::numeric_limits<float>::infinity(), 0.0f};
    uint32_t proxy = UINT32_MAX;
  } lastContaining_;  // FindContaining's last find
  std::vector<Pair> pairs_, prevPairs_, enters_;
  std::vector<std::pair<const Collider2D*, const Collider2D*>> ignored_;  // sorted
  uint32_t layerMatrix_[32];
  int lastDropped_ = 0;
  uint64_t overflowedQueries_ = 0;
};

}  // namespace engine
